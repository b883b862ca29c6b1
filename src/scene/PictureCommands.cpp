/*
 * Builds the command table for picture and grid commands, plus two helpers that suspend and resume
 * scaling on every image in the window. OnImage ties an operation to the image family, and
 * img_load takes a resource file as its first argument.
 */
#include "PictureCommands.h"

#include "SkForm.h"
#include "SkGrid.h"
#include "SkImage.h"
#include "ValueParsers.h"

namespace player {

namespace {

using ImageOperation = std::function<void(TSkImage&, const CommandCall&)>;

Command OnImage(ImageOperation operation, CommandArg arg1 = {})
{
    return On<TSkImage>(Family::Image, std::move(operation), std::move(arg1));
}

void ForEachImage(SceneContext& scene, void (TSkImage::*operation)())
{
    // Images are found among all the form's descendants through Qt's recursive child search, not
    // through the scene's family list.
    for (TSkImage* image : scene.Form()->findChildren<TSkImage*>())
        (image->*operation)();
}

}  // namespace

CommandTable PictureCommands()
{
    return {
        {"img_load", OnImage([](TSkImage& image, const CommandCall& call) { image.LoadPicture(call.arg1); },
                             CommandArg::File(FileUse::Resource))},
        {"img_save_as", OnImage([](TSkImage& image, const CommandCall&) { image.SavePictureAs(); })},
        {"img_wallpaper", OnImage([](TSkImage& image, const CommandCall&) { image.SetAsWallpaper(); })},
        {"img_visible", OnImage([](TSkImage& image, const CommandCall& call) { image.setVisible(ParseBool(call.arg1, true)); })},
        {"img_print", OnImage([](TSkImage& image, const CommandCall&) { image.PrintPicture(); })},
        {"grid_print", On<TSkGrid>(Family::Grid, [](TSkGrid& grid, const CommandCall&) { grid.PrintGrid(); })},
    };
}

void SuspendImageScaling(SceneContext& scene)
{
    ForEachImage(scene, &TSkImage::SuspendScale);
}

void ResumeImageScaling(SceneContext& scene)
{
    ForEachImage(scene, &TSkImage::ResumeScale);
}

}  // namespace player
