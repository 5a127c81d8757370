#pragma once
// The modal "Animation Export" dialog: the export formats and the project's facts, the
// choice of all sequences or the current one, and the frame driver the writers call back.
#include "editor/export/ExportFrameDriver.h"
#include "editor/export/ExportFrameSource.h"
#include "framework/CDialog.h"
#include "framework/CProgressCtrl.h"

class CDib8;
class CAnimPlayer;
struct MorphDocument;

class CDlgSave : public CDialog, public ExportFrameSource
{
    DECLARE_DYNAMIC(CDlgSave)
public:
    enum
    {
        IDD = 149,
        ErrorTextSize = 200,
        // The player and the screen saver read their project at this offset, so their program
        // files must be this long.
        PlayerLength = 0x79000
    };

    explicit CDlgSave(CWnd* pParent = NULL);
    virtual ~CDlgSave();

    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* pDX);

    void ExportAnimation(bool all);
    bool ExportImageSequence(const char* path, bool all);
    bool WriteWebPage(bool all);
    bool ExportStandaloneExe(bool all);
    bool ExportScreenSaver(bool all);

    // ExportFrameSource
    virtual int OnExportFrame(int sequence, int frame);
    virtual void SetErrorText(const char* text);
    virtual void RepaintAfterCodecChoice();

    // The format a stored SaveType selects: one outside 0..6 is the Flash movie.
    static int FormatOfSaveType(int saveType);

    CProgressCtrl m_Progress;
    int m_nTotalFrames;
    int m_nFramesDone;
    CDib8* m_pDib8;
    char m_szErrorText[ErrorTextSize];

protected:
    afx_msg void OnSelectFormat(UINT nID);
    afx_msg void OnExportAll();
    afx_msg void OnExportCurrent();
    DECLARE_MESSAGE_MAP()

private:
    void SetTexts();
    void ShowInformation();
    void UpdateLabels(int format);
    void RunExport(bool all);
    void WriteGif(const char* path, bool all);
    bool ExportWithPlayer(const char* playerFile, int message, bool all);
    void ShowWriterError();
    void ShowFileError();
    // A writer's failure text over the dialog; an empty text was a quiet cancel.
    void ReportWriter();
    static CAnimPlayer* Player();

    ExportFrameDriver m_Driver;
};
