/*
 * Maps each Family to the type name scene files use and back, by its position in one name array,
 * and says which families act as containers.
 */
#include "Family.h"

#include <array>

namespace player {

namespace {

// The order must follow the Family enum exactly, because both directions index this array by the
// enum's integer value.
constexpr std::array<const char*, kFamilyCount> kTypeNames = {
    "button", "sp_button", "panel",    "parent_panel", "html",      "split",    "label",
    "track_bar", "tree",   "tree_ex",  "flash",        "media",     "list_box", "scroll_box",
    "image",  "pop_menu",  "gif",      "edit_box",     "check_box", "r_button", "progress_bar",
    "combo_box", "list_img", "pic",    "grid",         "html_grid", "spin_edit",
};

}  // namespace

QString FamilyTypeName(Family family)
{
    return QLatin1String(kTypeNames[size_t(family)]);
}

std::optional<Family> FamilyOfType(const QString& lowerCaseType)
{
    // Linear search with an exact, case-sensitive match, so callers lower-case first: "Sp_Button"
    // gives nullopt while "sp_button" gives SpButton.
    for (int i = 0; i < kFamilyCount; ++i) {
        if (lowerCaseType == QLatin1String(kTypeNames[i]))
            return Family(i);
    }
    return std::nullopt;
}

bool HoldsObjects(Family family)
{
    return family == Family::Panel || family == Family::ParentPanel || family == Family::ScrollBox
           || family == Family::Flash;
}

}  // namespace player
