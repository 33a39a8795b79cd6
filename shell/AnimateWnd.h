// The activity picture at the right end of the toolbar: frame 0 while idle, frames 1 to the last
// cycled every 500 ms while a transfer runs.
#pragma once
#include "framework/CStatic.h"
#include "framework/CImageList.h"

class AnimateWnd : public CStatic {
public:
    AnimateWnd();
    void Start();
    void Stop();
    int GetFrame() const { return frame; }
    bool IsRunning() const { return running; }
    int GetImageCount() const { return images.GetImageCount(); }

    static const UINT kTimerId = 1;
    static const UINT kTimerMs = 500;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wp, LPARAM lp) override;

private:
    CImageList images;
    int frame = 0;
    BOOL running = FALSE;
};
