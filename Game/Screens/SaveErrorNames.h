/*
 * Names the failed-save notice's layout, its title string, its four reason strings and the nodes
 * it reads, all in one name table.
 */
#pragma once
#include "App/DataNames.h"

// The data the failed-save notice reads by name.
namespace SaveErrorNames {

inline constexpr DataName Layout{"SaveErrorLayout", "scenelayout"};
inline constexpr DataName TitleText{"SaveError.Title", "string"};
inline constexpr DataName DiskFull{"SaveError.DiskFull", "string"};
inline constexpr DataName ReadOnly{"SaveError.ReadOnly", "string"};
inline constexpr DataName Other{"SaveError.Other", "string"};
inline constexpr DataName TooLarge{"SaveError.TooLarge", "string"};

inline constexpr const char* Notice = "SaveError";
inline constexpr const char* Title = "Title";
inline constexpr const char* Reason = "Reason";
inline constexpr const char* OKButton = "OKButton";

inline constexpr DataName Resources[] = {Layout, TitleText, DiskFull, ReadOnly, Other, TooLarge};
inline constexpr const char* PathNodes[] = {Title, Reason};
inline constexpr const char* Nodes[] = {Notice, OKButton};
inline constexpr const char* NoticePath[] = {Notice};
// The title and reason texts sit under the SaveError path, matching the path ShowSaveErrorText
// builds. The notice and the OK button are listed on their own.
inline constexpr LayoutNodes Layouts[] = {{Layout, PathNodes, {}, NoticePath}, {Layout, Nodes}};
inline constexpr NameTable Table{"the failed-save notice", Resources, Layouts};

}
