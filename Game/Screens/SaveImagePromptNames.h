/*
 * Names the save-picture prompt's resources and layout nodes and gathers them into one table: one
 * scene layout, six localized strings under "DressUpMode.SaveFile", and the node names its layout
 * is expected to hold.
 */
#pragma once
#include "App/DataNames.h"

// The data the save-picture prompt reads by name.
namespace SaveImagePromptNames {

inline constexpr DataName Layout{"SaveFileLayout", "scenelayout"};
inline constexpr DataName TitleText{"DressUpMode.SaveFile.Title", "string"};
inline constexpr DataName InstructionsText{"DressUpMode.SaveFile.Instructions", "string"};
inline constexpr DataName PathText{"DressUpMode.SaveFile.Path", "string"};
inline constexpr DataName ErrorText{"DressUpMode.SaveFile.Error", "string"};
inline constexpr DataName NameTakenText{"DressUpMode.SaveFile.NameTaken", "string"};
inline constexpr DataName DiskErrorText{"DressUpMode.SaveFile.DiskError", "string"};

inline constexpr const char* Prompt = "SaveFile";
inline constexpr const char* Title = "Title";
inline constexpr const char* Instructions = "Instructions";
inline constexpr const char* FileLocation = "fileLocation";
inline constexpr const char* Address = "address";
inline constexpr const char* NameField = "AccountName";
inline constexpr const char* OKButton = "OKButton";
inline constexpr const char* CancelButton = "CancelButton";

// Every resource the prompt reads, in one array that the table at the end takes as a whole.
inline constexpr DataName Resources[] = {Layout,    TitleText,     InstructionsText, PathText,
                                         ErrorText, NameTakenText, DiskErrorText};
inline constexpr const char* PromptPath[] = {Prompt};
inline constexpr const char* PromptNodes[] = {Title, Instructions, FileLocation, Address};
inline constexpr const char* Nodes[] = {NameField, OKButton, CancelButton};
// Both entries refer to the same layout: the text nodes are listed with the path through
// "SaveFile", while the name field and the two buttons are listed with no path.
inline constexpr LayoutNodes Layouts[] = {{Layout, PromptNodes, {}, PromptPath}, {Layout, Nodes}};
inline constexpr NameTable Table{"the save-picture prompt", Resources, Layouts};

}
