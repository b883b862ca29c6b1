#pragma once

#include "SkForm.h"

// The about box; its scene "struct_about.txt" fills it.
class AboutWindow : public TSkForm {
    Q_OBJECT
public:
    explicit AboutWindow(QWidget* owner = nullptr);
};
