#pragma once
// The export dialog's per-frame work without its window: put the preview controller on a
// frame, render it and, during a GIF export, reduce it into the 8-bit frame. The bench
// drives it directly.

class CAnimPlayer;
class CDib8;
class CDib24;

class ExportFrameDriver
{
public:
    explicit ExportFrameDriver(CAnimPlayer* player);

    // Renders frame `frame` of sequence `sequence` into the controller's frame image; false
    // when there is no frame image with pixels afterwards (nothing is reduced then).
    bool RenderFrame(int sequence, int frame);

    // Puts the renderer at the animation size, which the preview's paint otherwise does: a
    // pane that has not painted since the size changed would render frames of the old size.
    static void SizeRendererToAnimation(CAnimPlayer& player, int width, int height);

    // The controller's frame image with pixels, or null.
    CDib24* FrameImage() const;

    // The progress bar's end for an export of `frames` frames: GIF and AVI render every
    // frame again in their reverse pass.
    static int ProgressMaximum(int frames, int format, bool autoReturn);

    CAnimPlayer* m_pPlayer;
    CDib8* m_pDib8;     // set during a GIF export only
};
