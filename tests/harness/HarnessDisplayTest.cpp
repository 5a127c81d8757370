// Proof that the display path works: an OpenGL context on a real window clears to a colour
// that reads back, and names its renderer.
#include <windows.h>
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>

TEST(HarnessDisplayTest, OpenGLClearReadsBack)
{
    HWND hwnd = CreateWindowA("STATIC", "gl", WS_POPUP | WS_VISIBLE, 0, 0, 64, 64,
                              nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(hwnd, nullptr);
    HDC dc = GetDC(hwnd);
    PIXELFORMATDESCRIPTOR pfd = {};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 24;
    int format = ChoosePixelFormat(dc, &pfd);
    ASSERT_NE(format, 0);
    ASSERT_TRUE(SetPixelFormat(dc, format, &pfd));
    HGLRC rc = wglCreateContext(dc);
    ASSERT_NE(rc, nullptr);
    ASSERT_TRUE(wglMakeCurrent(dc, rc));
    const char* renderer = (const char*)glGetString(GL_RENDERER);
    ASSERT_NE(renderer, nullptr);
    const char* version = (const char*)glGetString(GL_VERSION);
    const char* vendor = (const char*)glGetString(GL_VENDOR);
    std::printf("GL_RENDERER: %s\nGL_VENDOR: %s\nGL_VERSION: %s\n", renderer, vendor, version);
    // Under Xvfb, Wine's OpenGL comes from Mesa; anything else means the wrong driver path.
    EXPECT_TRUE(std::strstr(version, "Mesa") || std::strstr(vendor, "Mesa"));
    glViewport(0, 0, 64, 64);
    glClearColor(1.0f, 0.5f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glFinish();
    unsigned char px[4] = {};
    glReadBuffer(GL_BACK);
    glReadPixels(10, 10, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    EXPECT_EQ(px[0], 255);
    EXPECT_NEAR(px[1], 128, 1);
    EXPECT_EQ(px[2], 0);
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(rc);
    ReleaseDC(hwnd, dc);
    DestroyWindow(hwnd);
}
