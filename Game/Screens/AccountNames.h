/*
 * Names the data and scene nodes of the profile screen and of its two pop-ups, one asking for a
 * new profile's name and one confirming a delete, and gathers them into Table. Each DataName pairs
 * a resource name with its kind, "scenelayout" or "string". The plain strings are node names
 * inside those layouts. Resources lists the twelve DataNames, and Layouts ties each of the three
 * layouts to the node names expected in it.
 */
#pragma once
#include "App/DataNames.h"

// The data the profile screen and its name and delete pop-ups read by name.
namespace AccountNames {

inline constexpr DataName Layout{"ProfilesLayout", "scenelayout"};
inline constexpr DataName NamePopupLayout{"NewProfile_popupLayout", "scenelayout"};
inline constexpr DataName DeletePopupLayout{"DeleteProfile_popupLayout", "scenelayout"};
inline constexpr DataName ProfilesTitle{"Profile.ProfilesTitle", "string"};
inline constexpr DataName Instructions{"Profile.Instructions", "string"};
inline constexpr DataName NewTitle{"Profile.NewTitle", "string"};
inline constexpr DataName NewProfile{"Profile.NewProfile", "string"};
inline constexpr DataName CharMinimum{"Profile.CharMinimum", "string"};
inline constexpr DataName ProfileExists{"Profile.ProfileExists", "string"};
// Looked up as "Profile.DeleteProfile"; the constant's name and its key differ.
inline constexpr DataName DeleteQuestion{"Profile.DeleteProfile", "string"};
inline constexpr DataName DeleteTitle{"Profile.DeleteTitle", "string"};
inline constexpr DataName DeleteFailed{"Profile.DeleteFailed", "string"};

// The profile screen.
inline constexpr const char* Profiles = "Profiles";
inline constexpr const char* Title = "title_profiles";
inline constexpr const char* Instruction = "text_ProfileInstruction";
inline constexpr const char* AccountList = "AccountList";
inline constexpr const char* NewButton = "NewButton";
inline constexpr const char* DeleteButton = "DeleteButton";
inline constexpr const char* OKButton = "OKButton";
inline constexpr const char* CancelButton = "CancelButton";
// The pop-ups.
inline constexpr const char* NamePopup = "NewProfile_popup";
inline constexpr const char* DeletePopup = "DeleteProfile_popup";
// "title" names a node in both pop-ups; the Texts lists below look it up under each pop-up's own
// top node, so the two do not collide.
inline constexpr const char* PopupTitle = "title";
inline constexpr const char* NameInstruction = "ProfileInstruction";
inline constexpr const char* NameField = "AccountName";
inline constexpr const char* DeleteConfirmText = "DeleteConfirmText";
inline constexpr const char* YesButton = "YesButton";
inline constexpr const char* NoButton = "NoButton";

// Each DataName above appears here exactly once.
inline constexpr DataName Resources[] = {Layout,        NamePopupLayout, DeletePopupLayout, ProfilesTitle,
                                         Instructions,  NewTitle,        NewProfile,        CharMinimum,
                                         ProfileExists, DeleteQuestion,  DeleteTitle,       DeleteFailed};
// Paths below each pop-up's top node, and names found anywhere.
inline constexpr const char* ProfilesTexts[] = {Title, Instruction};
inline constexpr const char* ProfilesNodes[] = {Profiles, AccountList, NewButton, DeleteButton, OKButton, CancelButton};
inline constexpr const char* NamePopupTexts[] = {PopupTitle, NameInstruction};
inline constexpr const char* NamePopupNodes[] = {NamePopup, NameField, YesButton, NoButton};
inline constexpr const char* DeletePopupTexts[] = {PopupTitle, DeleteConfirmText};
inline constexpr const char* DeletePopupNodes[] = {DeletePopup, YesButton, NoButton};
inline constexpr const char* ProfilesPath[] = {Profiles};
inline constexpr const char* NamePopupPath[] = {NamePopup};
inline constexpr const char* DeletePopupPath[] = {DeletePopup};
// Two entries per layout: first the text names with the path from the layout's top node, then the
// other node names with no path. The third member is left empty in every entry.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, ProfilesTexts, {}, ProfilesPath},
    {Layout, ProfilesNodes},
    {NamePopupLayout, NamePopupTexts, {}, NamePopupPath},
    {NamePopupLayout, NamePopupNodes},
    {DeletePopupLayout, DeletePopupTexts, {}, DeletePopupPath},
    {DeletePopupLayout, DeletePopupNodes},
};
inline constexpr NameTable Table{"the profile screens", Resources, Layouts};

}
