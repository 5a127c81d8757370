#pragma once
// What the GIF, AVI and SWF writers need from the export dialog: a frame renderer
// and a place for their failure text. The dialog implements it; tests implement
// it with a source that draws known frames.

class ExportFrameSource
{
public:
    // Renders frame `frame` of sequence `sequence` into the frame image the writer
    // was given (for a GIF export the dialog also reduces it into the 8-bit image).
    // 0 means go on; any other value makes the writer stop.
    virtual int OnExportFrame(int sequence, int frame) = 0;

    // Receives the writer's failure text; an empty text is a quiet cancel.
    virtual void SetErrorText(const char* text) = 0;

    // Lets the dialog repaint after the codec dialog of an AVI export closed.
    virtual void RepaintAfterCodecChoice() {}

protected:
    ~ExportFrameSource() {}
};
