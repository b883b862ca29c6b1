#pragma once

#include "SkForm.h"

class QTimer;

namespace player {

class TSkButton;
class TSkHtml;
class TSkPanel;

// The modal window that shows one picture enlarged: at the picture's size when that fits the
// screen's work area, else full screen. A caption strip drags it and holds the print, full-screen
// and close buttons; the caption comes from a ".cap" file beside the picture. Escape closes it,
// but only from 800 ms after it opened, so a key still held from the click does not.
class PictureWindow : public TSkForm {
    Q_OBJECT
public:
    static constexpr int kEscapeGuardMs = 800;

    explicit PictureWindow(QWidget* owner = nullptr);

    // Opens the window for a picture linked from a page, modally, and frees it when it closes.
    static void OpenPictureWindow(const QString& pagePath, const QString& pictureLink);

    // Shows the picture the link names (relative to the page's folder; to the program folder
    // without a page), its caption and the window's size.
    void OpenPicture(const QString& pagePath, const QString& pictureLink);

    bool FullScreen() const;
    void ToggleFullScreen();
    // Print from the button: the window stops staying on top so the preview comes in front.
    void PrintFromButton();
    // Print from Ctrl+P, which leaves staying on top alone.
    void PrintPicture();

    TSkHtml* View() const { return view_; }
    TSkButton* FullScreenButton() const { return butFullScrin_; }
    QTimer* EscapeTimer() const { return timer_; }

private:
    void BuildCaptionStrip();
    void ReadCaption(const QString& picture);
    void SizeToPage();
    void EnterFullScreen();
    void ShowFullScreenButtonFor(bool fullScreen);

    TSkPanel* panelCaption_;
    TSkButton* butPrint_;
    TSkButton* butFullScrin_;
    TSkButton* butClose_;
    TSkHtml* view_;
    QTimer* timer_;
};

}  // namespace player
