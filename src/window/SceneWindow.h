#pragma once

#include "SkForm.h"

namespace player {

// The generic scene window that "form_show" opens.
class SceneWindow : public TSkForm {
    Q_OBJECT
public:
    explicit SceneWindow(QWidget* owner = nullptr);
};

}  // namespace player
