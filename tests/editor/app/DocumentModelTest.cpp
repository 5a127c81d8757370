/*
 * Exercises the editor application's operations on its document: adding and deleting pictures and
 * sequences, resetting, and looking pictures up by index. The fixture's tests start from one
 * morphing sequence and an empty picture table, call the application, then read the document
 * directly to see what moved. Sequences and overlay settings name pictures by index, so most tests
 * check that those indexes still name the same picture, or become -1, after the table shifts.
 * ExpectConsistent closes many of them as a check of the whole document, and the recording seam
 * shows whether the user was told anything.
 */
#include "AppTestSupport.h"

#include "engine/CDib24.h"
#include "engine/EngineHost.h"

using namespace apptest;

namespace
{
class DocumentModelTest : public AppFixture
{
protected:
    // The base call must come first: it creates the application, its message table and the
    // message-box seam that the reset works with.
    void SetUp() override
    {
        AppFixture::SetUp();
        app->ResetDocument(SequenceMorphing);
    }

    // Looks the slot up on each call, so after an insertion or deletion the same number can name
    // another sequence. The slot must be filled, since the pointer is not checked.
    Sequence& Seq(int i) { return *Doc().m_pSequences[i]; }
};
} // namespace

TEST_F(DocumentModelTest, ApplicationRegistersItsDocumentWithTheEngine)
{
    // The engine holds the address of the document inside the application object, not a copy, so
    // edits made through Doc() are what the engine sees.
    EXPECT_EQ(g_engineHost.pDocument, &Doc());
    EXPECT_EQ(GetEditorApp(), app);
}

TEST_F(DocumentModelTest, ApplicationServesTheImageClassesAndTheRenderers)
{
    // The image classes work through the application's work bitmap.
    ASSERT_NE(app->m_pWorkBitmap, nullptr);
    EXPECT_EQ(g_imageHost.pWorkBitmap, app->m_pWorkBitmap);

    // New pictures take the language table's name; a failed allocation its message.
    sprintf(app->m_pLanguage->m_Messages[49], "Fresh picture");
    // The table text has to be changed before this line, because the name is expected to be in
    // place as soon as the picture is built.
    CPicture picture(2, 2);
    EXPECT_STREQ(picture.m_szName, "Fresh picture");
    ASSERT_NE(g_imageHost.pfnShowOutOfMemory, nullptr);
    g_imageHost.pfnShowOutOfMemory();
    // LastMessage joins text and title, so message 7 is the text and message 6 the title.
    EXPECT_EQ(LastMessage(), "m7/m6");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)MB_ICONEXCLAMATION);

    // The renderers see the preview preference and the export dialog as they change.
    app->m_bQualityOptimized = 0;
    EXPECT_EQ(g_engineHost.bQualityOptimized, 0);
    // The preference was set to 0 just above so that the default of 1 shows up as a change in the
    // engine's value.
    app->SetSettingDefaults();
    EXPECT_EQ(g_engineHost.bQualityOptimized, 1);
    app->m_bExportDialogOpen = 1;
    EXPECT_EQ(g_engineHost.bExportDialogOpen, 1);
    app->m_bExportDialogOpen = 0;
    EXPECT_EQ(g_engineHost.bExportDialogOpen, 0);
    // Addresses are compared here, not values: the engine reads these two flags inside the
    // application object, which is why they must be withdrawn when it is deleted.
    EXPECT_EQ(g_engineHost.pUseOpenGL, &app->m_bUseOpenGL);
    EXPECT_EQ(g_engineHost.pShowNoOpenGLMessage, &app->m_bShowNoOpenGLMessage);

    // Leaving, the application withdraws what it lent.
    app->FreeWorkBitmap();
    EXPECT_EQ(app->m_pWorkBitmap, nullptr);
    EXPECT_EQ(g_imageHost.pWorkBitmap, nullptr);
    delete app;
    // TearDown deletes app again; with a null pointer that does nothing, without this line it
    // would be a double delete.
    app = nullptr;
    EXPECT_EQ(g_imageHost.pfnShowOutOfMemory, nullptr);
    EXPECT_EQ(g_imageHost.pfnNewPictureName, nullptr);
    EXPECT_EQ(g_engineHost.pDocument, nullptr);
    EXPECT_EQ(g_engineHost.pUseOpenGL, nullptr);
}

TEST_F(DocumentModelTest, ResetGivesOneSequenceAndKeepsThePictureFrame)
{
    AddPatternImage(4, 4, 1);
    // The reference stays valid across the reset below, because the settings are a part of the
    // document that is reset in place.
    OverlaySettings& o = Doc().Overlay();
    o.m_nForegroundImage = 0;
    o.m_bBackground = 1;
    o.m_bBackgroundImage = 1;
    o.m_bForegroundImage = 1;
    o.m_bText = 1;
    o.m_bMaskImage = 1;
    o.m_nStandardMask = 4;
    o.m_bFrameEnabled = 1;
    o.m_nFrameSize = 33;
    Doc().m_bOverlay = 1;
    Doc().m_bProjectFromFile = 1;
    strcpy(Doc().m_szProjectFile, "x.vqf");
    Doc().m_nFramesPerSec = 12;
    // Fills slot 1, so that the reset has a second sequence to remove and a slot to set back to
    // null.
    app->AddSequence(SequenceWarping, false);

    app->ResetDocument(SequencePanning);
    EXPECT_EQ(Doc().m_nImages, 0);
    EXPECT_EQ(Doc().m_Images[0].m_pPicture, nullptr);
    ASSERT_EQ(Doc().m_nSequences, 1);
    EXPECT_EQ(Seq(0).m_nType, SequencePanning);
    EXPECT_EQ(Seq(0).m_nFrames, 25);
    EXPECT_EQ(Doc().m_pSequences[1], nullptr);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
    EXPECT_EQ(Doc().m_nFramesPerSec, 30);
    EXPECT_EQ(Doc().m_bOverlay, 0);
    EXPECT_EQ(Doc().m_bProjectFromFile, 0);
    EXPECT_STREQ(Doc().m_szProjectFile, "");
    EXPECT_EQ(o.m_nForegroundImage, -1);
    EXPECT_EQ(o.m_bBackground, 0);
    EXPECT_EQ(o.m_bBackgroundImage, 0);
    EXPECT_EQ(o.m_bForegroundImage, 0);
    EXPECT_EQ(o.m_bText, 0);
    EXPECT_EQ(o.m_bMaskImage, 0);
    EXPECT_EQ(o.m_nStandardMask, 0);
    EXPECT_EQ(o.m_bFrameEnabled, 1);
    // 33 differs from the default size of 10, so this shows the frame settings being kept rather
    // than set to their defaults again.
    EXPECT_EQ(o.m_nFrameSize, 33);
    ExpectConsistent(Doc());
}

TEST_F(DocumentModelTest, DeletingAPictureClosesTheGapAndRenumbers)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(AddPatternImage(3, 3, i), i);
    // Remembers the pictures by address to follow them through the move. After the deletion
    // former[2] no longer names a live picture and must not be used.
    CPicture* former[5];
    for (int i = 0; i < 5; ++i)
        former[i] = Doc().m_Images[i].m_pPicture;
    Doc().m_Images[3].m_nRecordStart = 333;
    Seq(0).m_nStartImage = 1;
    Seq(0).m_nEndImage = 4;

    // Entries 3 and 4 move down to 2 and 3. Start index 1 lies below the gap and stays; end index
    // 4 lies above it and becomes 3.
    app->DeleteImage(2);
    ASSERT_EQ(Doc().m_nImages, 4);
    EXPECT_EQ(Doc().m_Images[0].m_pPicture, former[0]);
    EXPECT_EQ(Doc().m_Images[1].m_pPicture, former[1]);
    EXPECT_EQ(Doc().m_Images[2].m_pPicture, former[3]);
    EXPECT_EQ(Doc().m_Images[3].m_pPicture, former[4]);
    EXPECT_EQ(Doc().m_Images[2].m_nRecordStart, 333u);   // all four fields move
    EXPECT_EQ(Doc().m_Images[4].m_pPicture, nullptr);
    EXPECT_EQ(Seq(0).m_nStartImage, 1);
    EXPECT_EQ(Seq(0).m_nEndImage, 3);
    ExpectConsistent(Doc());

    // Referenced pictures stay, silently; indexes outside the table do nothing.
    app->DeleteImage(1);
    app->DeleteImage(-1);
    // Four pictures remain, so 4 is the first index past the end.
    app->DeleteImage(4);
    EXPECT_EQ(Doc().m_nImages, 4);
    EXPECT_EQ(MessageCount(), 0);
}

TEST_F(DocumentModelTest, OverlaySlotsProtectAndFollowTheirPictures)
{
    for (int i = 0; i < 4; ++i)
        AddPatternImage(2, 2, i);
    OverlaySettings& o = Doc().Overlay();
    o.m_nMaskImage = 1;
    o.m_nFrameTexture = 3;
    app->DeleteImage(1);   // only the mask uses it
    EXPECT_EQ(Doc().m_nImages, 4);
    // No slot uses picture 0, so it goes: the mask index drops from 1 to 0 and the texture index
    // from 3 to 2, while the unused foreground index stays -1 instead of being lowered too.
    app->DeleteImage(0);
    EXPECT_EQ(Doc().m_nImages, 3);
    EXPECT_EQ(o.m_nMaskImage, 0);
    EXPECT_EQ(o.m_nFrameTexture, 2);
    EXPECT_EQ(o.m_nForegroundImage, -1);
    EXPECT_EQ(app->GetFrameTexture(), Doc().m_Images[2].m_pPicture);
    EXPECT_EQ(app->GetForegroundImage(), nullptr);
}

// Every picture in the table must open again in both programs, whichever way it came in.
TEST_F(DocumentModelTest, PicturesOutsideOneTo4000PixelsAreRefused)
{
    const struct
    {
        int width, height;
        bool added;
    } cases[] = {{4000, 1, true}, {1, 4000, true}, {4001, 1, false}, {1, 4001, false},
                 {0, 5, false}, {5, -1, false}};
    for (const auto& c : cases)
    {
        // Taken anew for each case, since accepted pictures stay in the table and raise the count
        // for the next one.
        const int before = Doc().m_nImages;
        const int index = app->AddImage(c.width, c.height);
        EXPECT_EQ(index >= 0, c.added) << c.width << " x " << c.height;
        EXPECT_EQ(Doc().m_nImages, before + (c.added ? 1 : 0));
    }
    ExpectConsistent(Doc());
}

// A warp shows its start picture at both ends; the end index that triangulation fills
// with the start index holds no picture, so a replaced start picture leaves the table.
TEST_F(DocumentModelTest, AWarpsEndIndexKeepsNoPictureAlive)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(AddPatternImage(2, 2, i), i);
    Seq(0).m_nType = SequenceWarping;
    Seq(0).m_nStartImage = 2;
    Seq(0).m_nEndImage = 0;
    EXPECT_FALSE(Doc().IsImageReferenced(0));
    EXPECT_TRUE(Doc().IsImageReferenced(2));
    // Three pictures, start 2, end 0: the end index named the deleted picture and becomes -1,
    // while the start index follows its picture down to 1.
    app->DeleteImage(0);
    ASSERT_EQ(Doc().m_nImages, 2);
    EXPECT_EQ(Seq(0).m_nEndImage, -1) << "no index left naming a picture that went";
    EXPECT_EQ(Seq(0).m_nStartImage, 1);
    ExpectConsistent(Doc());

    // A morph's end picture, and a pan's start picture, still hold.
    Seq(0).m_nType = SequenceMorphing;
    Seq(0).m_nEndImage = 0;
    app->DeleteImage(0);
    EXPECT_EQ(Doc().m_nImages, 2);
    Seq(0).m_nType = SequencePanning;
    // The start index is still 1 here, so the pan holds this picture and the deletion is refused.
    app->DeleteImage(1);
    EXPECT_EQ(Doc().m_nImages, 2);
    // An unused end index above the deleted picture moves down with the table.
    Seq(0).m_nEndImage = 1;
    Seq(0).m_nStartImage = 1;
    app->DeleteImage(0);
    EXPECT_EQ(Seq(0).m_nEndImage, 0);
    EXPECT_EQ(Seq(0).m_nStartImage, 0);
    ExpectConsistent(Doc());
}

TEST_F(DocumentModelTest, TableHoldsFiftyPictures)
{
    for (int i = 0; i < 50; ++i)
        ASSERT_EQ(app->AddImage(1, 1), i);
    EXPECT_EQ(app->AddImage(1, 1), -1);
    EXPECT_EQ(Doc().m_Images[49].m_bNewImage, 1u);
    // The last entry has nothing behind it to move down, so it must be cleared itself, the
    // new-image mark included.
    app->DeleteImage(49);
    EXPECT_EQ(Doc().m_nImages, 49);
    EXPECT_EQ(Doc().m_Images[49].m_pPicture, nullptr);
    EXPECT_EQ(Doc().m_Images[49].m_bNewImage, 0u);
    ExpectConsistent(Doc());
}

TEST_F(DocumentModelTest, AddedSequenceContinuesThePreviousOne)
{
    for (int i = 0; i < 4; ++i)
        AddPatternImage(2, 2, i);
    Seq(0).m_nEndImage = 3;
    Seq(0).m_nFrames = 40;
    Seq(0).m_nHoldStart = 5;
    Seq(0).m_nHoldEnd = 7;
    Seq(0).m_nHoldMiddle = 9;
    Seq(0).m_rcEndPortion = {0.1f, 0.1f, 0.6f, 0.6f};
    Seq(0).AddDotPair(0.5f, 0.5f, 0.5f, 0.5f);
    Doc().m_nFramesPerSec = 12;

    // The new sequence starts where the last one ended: picture 3 and the end portion 0.1 to 0.6
    // become its start. Frame count and outer holds are copied; the middle hold, the dots and the
    // end portion start afresh.
    app->AddSequence(SequenceWarping, false);
    ASSERT_EQ(Doc().m_nSequences, 2);
    EXPECT_EQ(Doc().m_nCurrentSequence, 1);
    const Sequence& s = Seq(1);
    EXPECT_EQ(s.m_nType, SequenceWarping);
    EXPECT_EQ(s.m_nStartImage, 3);
    EXPECT_EQ(s.m_nEndImage, 3);
    EXPECT_EQ(s.m_nFrames, 40);
    EXPECT_EQ(s.m_nHoldStart, 5);
    EXPECT_EQ(s.m_nHoldEnd, 7);
    EXPECT_EQ(s.m_nHoldMiddle, 0);
    EXPECT_EQ(s.m_nDots, 0);
    EXPECT_FLOAT_EQ(s.m_rcStartPortion.left, 0.1f);
    EXPECT_FLOAT_EQ(s.m_rcStartPortion.bottom, 0.6f);
    EXPECT_FLOAT_EQ(s.m_rcEndPortion.right, 1.0f);
    EXPECT_EQ(Doc().m_nFramesPerSec, 12);   // only a first sequence sets 30
}

TEST_F(DocumentModelTest, InsertingAtTheFrontShiftsEverySequenceUp)
{
    Seq(0).m_nFrames = 40;
    Seq(0).AddDotPair(0.25f, 0.25f, 0.3f, 0.3f);
    app->AddSequence(SequenceWarping, false);
    Seq(1).m_nFrames = 50;
    // Adding the warp made it current. Insertion takes place at the current sequence, so the front
    // has to be selected first.
    Doc().m_nCurrentSequence = 0;

    app->AddSequence(SequencePanning, true);
    ASSERT_EQ(Doc().m_nSequences, 3);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
    EXPECT_EQ(Seq(0).m_nType, SequencePanning);
    EXPECT_EQ(Seq(0).m_nStartImage, -1);
    EXPECT_EQ(Seq(0).m_nEndImage, -1);
    // With no sequence before it there is nothing to continue, so it gets 25 frames, holds of 10
    // and no pictures.
    EXPECT_EQ(Seq(0).m_nFrames, 25);
    EXPECT_EQ(Seq(0).m_nHoldStart, 10);
    EXPECT_EQ(Seq(0).m_nHoldEnd, 10);
    EXPECT_EQ(Seq(0).m_nDots, 0);
    EXPECT_EQ(Seq(1).m_nType, SequenceMorphing);
    EXPECT_EQ(Seq(1).m_nFrames, 40);
    EXPECT_EQ(Seq(1).m_nDots, 1);
    EXPECT_FLOAT_EQ(Seq(1).m_EndPoints[0].x, 0.3f);
    EXPECT_EQ(Seq(2).m_nType, SequenceWarping);
    EXPECT_EQ(Seq(2).m_nFrames, 50);

    // Inserting in the middle continues the sequence before it.
    Doc().m_nCurrentSequence = 2;
    app->AddSequence(SequenceMorphing, true);
    // The new sequence takes slot 2 and copies 40 frames from slot 1; the warp with its 50 frames
    // moves on to slot 3.
    EXPECT_EQ(Seq(2).m_nFrames, 40);
    EXPECT_EQ(Seq(3).m_nFrames, 50);
    ExpectConsistent(Doc());
}

TEST_F(DocumentModelTest, FiftySequencesAreTheEditorsLimit)
{
    // Counts from 1 because SetUp already made the first sequence.
    for (int i = 1; i < 50; ++i)
        app->AddSequence(SequenceMorphing, false);
    ASSERT_EQ(Doc().m_nSequences, 50);
    // A position away from both ends, so that a refused insertion that still moved the selection
    // would be noticed.
    Doc().m_nCurrentSequence = 7;
    EXPECT_EQ(MessageCount(), 0);
    app->AddSequence(SequenceMorphing, true);
    EXPECT_EQ(Doc().m_nSequences, 50);
    EXPECT_EQ(Doc().m_nCurrentSequence, 7);
    EXPECT_EQ(Doc().m_pSequences[50], nullptr);
    EXPECT_EQ(LastMessage(), "m13/m12");
    EXPECT_EQ(seam.LastCall()->nType, (UINT)MB_ICONEXCLAMATION);

    // A file may bring 51; the editor still adds none.
    Doc().m_pSequences[50] = new Sequence;
    Doc().m_nSequences = 51;
    app->AddSequence(SequenceMorphing, false);
    EXPECT_EQ(Doc().m_nSequences, 51);
}

TEST_F(DocumentModelTest, DeletingTheCurrentSequence)
{
    // The only sequence is never removed, as a document needs at least one.
    app->DeleteCurrentSequence();
    EXPECT_EQ(Doc().m_nSequences, 1);
    EXPECT_NE(Doc().m_pSequences[0], nullptr);

    app->AddSequence(SequenceWarping, false);
    app->AddSequence(SequencePanning, false);
    Doc().m_nCurrentSequence = 1;
    // Of morph, warp and pan the warp goes: the pan drops from slot 2 to 1, and the selection
    // steps back to the sequence before the deleted one.
    app->DeleteCurrentSequence();
    ASSERT_EQ(Doc().m_nSequences, 2);
    EXPECT_EQ(Seq(1).m_nType, SequencePanning);
    EXPECT_EQ(Doc().m_pSequences[2], nullptr);
    EXPECT_EQ(Doc().m_nCurrentSequence, 0);
}

TEST_F(DocumentModelTest, PictureLookups)
{
    AddPatternImage(2, 2, 0);
    AddPatternImage(2, 2, 1);
    CPicture* p0 = Doc().m_Images[0].m_pPicture;
    CPicture* p1 = Doc().m_Images[1].m_pPicture;
    Seq(0).m_nStartImage = 0;
    Seq(0).m_nEndImage = 1;
    EXPECT_EQ(app->GetStartImage(0), p0);
    EXPECT_EQ(app->GetEndImage(0), p1);
    EXPECT_EQ(app->GetDistinctEndImage(0), p1);

    Seq(0).m_nEndImage = 0;
    // Start and end are both picture 0, so there is no second picture to report, although
    // GetEndImage would still find one.
    EXPECT_EQ(app->GetDistinctEndImage(0), nullptr);
    Seq(0).m_nEndImage = -1;
    EXPECT_EQ(app->GetEndImage(0), nullptr);

    Seq(0).m_nType = SequenceWarping;
    Seq(0).m_nEndImage = 1;
    // The end index is 1, yet a warp ends on its start picture, so the index is ignored and
    // picture 0 comes back.
    EXPECT_EQ(app->GetEndImage(0), p0);
    EXPECT_EQ(app->GetDistinctEndImage(0), nullptr);
    Seq(0).m_nType = SequencePanning;
    EXPECT_EQ(app->GetEndImage(0), p0);

    // Anything outside the table or the sequence slots gives no picture.
    EXPECT_EQ(app->GetStartImage(1), nullptr);
    EXPECT_EQ(app->GetStartImage(-1), nullptr);
    EXPECT_EQ(app->GetStartImage(60), nullptr);
    // The sequence exists but its index equals the picture count of 2, one past the last entry.
    Seq(0).m_nStartImage = 2;
    EXPECT_EQ(app->GetStartImage(0), nullptr);
    Seq(0).m_nStartImage = -7;
    EXPECT_EQ(app->GetStartImage(0), nullptr);
    Doc().Overlay().m_nBackgroundImage = 50;
    EXPECT_EQ(app->GetBackgroundImage(), nullptr);
    Doc().Overlay().m_nBackgroundImage = 1;
    EXPECT_EQ(app->GetBackgroundImage(), p1);
    EXPECT_EQ(Doc().GetImage(1000), nullptr);
}

TEST(OverlaySettingsTest, DefaultsOfANewDocument)
{
    OverlaySettings o;
    o.SetDefaults();
    EXPECT_EQ(o.m_bFrameEnabled, 0);
    EXPECT_EQ(o.m_nFrameShape, 0);
    EXPECT_EQ(o.m_b3DLook, 0);
    EXPECT_EQ(o.m_crFrameBackground, 0xFFFFFFu);
    EXPECT_EQ(o.m_crFrame, 0xFF0000u);
    EXPECT_EQ(o.m_crPassePartout, 0u);
    EXPECT_EQ(o.m_nShadowSize, 10);
    EXPECT_EQ(o.m_nFrameSize, 10);
    EXPECT_EQ(o.m_nPassePartoutSize, 5);
    EXPECT_EQ(o.m_bFrameTexture, 0);
    EXPECT_EQ(o.m_nBackgroundTransparency, 100);
    EXPECT_EQ(o.m_nForegroundTransparency, 0);
    EXPECT_EQ(o.m_nTextTransparency, 0);
    EXPECT_EQ(o.m_nFrameTexture, -1);
    EXPECT_EQ(o.m_nBackgroundImage, -1);
    EXPECT_EQ(o.m_nMaskImage, -1);
    EXPECT_EQ(o.m_nForegroundImage, -1);
    EXPECT_STREQ(o.m_lfText.lfFaceName, "Arial");
    EXPECT_EQ(o.m_lfText.lfHeight, -16);
    EXPECT_EQ(o.m_crText, 0xFFFFFFu);
    // The height is stored as a fraction of 120 as well: the font height of -16 gives -16 / 120,
    // about -0.133, with the sign kept.
    EXPECT_FLOAT_EQ(o.m_fTextHeight, -16.0f / 120.0f);
    EXPECT_STREQ(o.m_szText, "");
}
