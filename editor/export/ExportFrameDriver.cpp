/*
 * Moves the player to a frame, renders it and, while an 8-bit image is set, reduces the result
 * into it; separate helpers size the renderer and the progress bar.
 */
#include "editor/export/ExportFrameDriver.h"

#include "editor/app/CDib8.h"
#include "editor/app/FileDialogs.h"
#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"

ExportFrameDriver::ExportFrameDriver(CAnimPlayer* player) : m_pPlayer(player), m_pDib8(nullptr)
{
}

CDib24* ExportFrameDriver::FrameImage() const
{
    CDib24* image = m_pPlayer ? m_pPlayer->GetFrameImage() : nullptr;
    return image && image->m_pBits ? image : nullptr;
}

bool ExportFrameDriver::RenderFrame(int sequence, int frame)
{
    if (!m_pPlayer)
        return false;
    // The position must be set before rendering, which takes no arguments.
    m_pPlayer->m_nSequence = sequence;
    m_pPlayer->m_nFrame = frame;
    m_pPlayer->RenderCurrentFrame();
    CDib24* image = FrameImage();
    if (!image)
        return false;
    if (m_pDib8)
        m_pDib8->ReduceFrom(*image);
    return true;
}

void ExportFrameDriver::SizeRendererToAnimation(CAnimPlayer& player, int width, int height)
{
    const RendererRect& r = player.m_rcWindow;
    // An unchanged size skips the move, and a size below 1 is ignored.
    if (width >= 1 && height >= 1 && (r.cx != width || r.cy != height))
        player.MoveRenderer(r.x, r.y, width, height);
}

int ExportFrameDriver::ProgressMaximum(int frames, int format, bool autoReturn)
{
    // With auto return, 10 GIF frames give a maximum of 20; other formats stay at 10.
    const bool twoPasses = autoReturn && (format == ExportGifAnimation || format == ExportAviMovie);
    return twoPasses ? frames * 2 : frames;
}
