#pragma once

#include "SkForm.h"

namespace player {

// The about box; its scene "struct_about.txt" fills it.
class AboutWindow : public TSkForm {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner = nullptr);
};

}  // namespace player
