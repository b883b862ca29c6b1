#pragma once

#include "CodePage.h"
#include "SceneInterpreter.h"
#include "ScopedScriptedUi.h"
#include "SkForm.h"
#include "TempCourse.h"

#include <gtest/gtest.h>
#include <memory>

namespace player {

// A fixture with a temporary course, the scripted Ui and a window to load scenes on. Actions the
// scene's dispatcher hands over are collected in `actions`.
class SceneTest : public ::testing::Test {
protected:
    // Writes a course text file: the UTF-8 text is stored in the course code page.
    void Write(const QString& file, const char* text)
    {
        course.writeFile(file, CodePage::ToAnsi(QString::fromUtf8(text)));
    }

    // Loads a scene of a form section followed by `body`, on `window` or else on `form`.
    std::unique_ptr<SceneInterpreter> Load(const char* body, TSkForm* window = nullptr)
    {
        Write("s.txt", (QByteArray("[main]\ntype=form\n") + body).constData());
        auto scene = std::make_unique<SceneInterpreter>(window ? window : &form, "s.txt");
        scene->SetOnUnknownAction([this](const ActionRequest& action) { actions << action.Action; });
        scene->LoadStruct();
        return scene;
    }

    template <typename Control>
    Control* Find(const SceneInterpreter& scene, const char* name) const
    {
        return qobject_cast<Control*>(scene.Registry().Find(name));
    }

    TempCourse course;
    ScopedScriptedUi ui;
    TSkForm form;
    QStringList actions;
};

}  // namespace player
