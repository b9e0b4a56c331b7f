#pragma once
#include "App/DataNames.h"

// The data the style board reads by name: the queue of styles and their signs.
namespace StyleBoardViewNames {

inline constexpr DataName QueueLayout{"styleQueueLayout", "scenelayout"};
inline constexpr DataName SignLayout{"styleSignTextLayout", "scenelayout"};

// The places of the next styles, from the first.
inline constexpr NumberedNode Entries{"entry%d_ref", 1, 2};
// The framed boxes the signs' texts stand in, from the first.
inline constexpr NumberedNode Frames{"sign%d", 1, 2};
inline constexpr const char* ModelCount = "modelCountText";
inline constexpr const char* SignText = "entry_text";

inline constexpr DataName Resources[] = {QueueLayout, SignLayout};
inline constexpr const char* QueueNodes[] = {ModelCount};
inline constexpr NumberedNode QueueEntries[] = {Entries, Frames};
inline constexpr const char* SignNodes[] = {SignText};
inline constexpr LayoutNodes Layouts[] = {{QueueLayout, QueueNodes, QueueEntries}, {SignLayout, SignNodes}};
inline constexpr NameTable Table{"the style board", Resources, Layouts};

}
