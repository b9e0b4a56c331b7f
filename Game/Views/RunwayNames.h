/*
 * Names the data the runway window reads and the nodes it expects in its layout. Data resources
 * are DataName pairs of a name and its kind. Nodes are slash-separated paths from the layout's
 * root, or plain child names looked up under a node with GetChild. The Resources, Nodes and
 * Layouts arrays list the same names again, and the NameTable at the end covers them under "the
 * runway". A name used by RunwayView or RunwayEffects takes part in that table only once it joins
 * the matching array.
 */
#pragma once
#include "App/DataNames.h"

// The data the runway window reads by name: its layout, the audience, the chain screens, the
// Dazzle lights and the timings of a walk.
namespace RunwayNames {

// RunwayView instantiates this layout under the runway window, and its constructor throws if the
// layout cannot be made.
inline constexpr DataName Layout{"RunwayWindowLayout", "scenelayout"};
// RunwayView shows entry 0 of this list while no model walks and entry 1 during a walk.
inline constexpr DataName Backgrounds{"runwayBGImage", "imagelist"};
inline constexpr DataName AudienceMembers{"audienceMembers", "imagelist"};
// FlySparkle uses this picture for every flying sparkle.
inline constexpr DataName Sparkle{"score_sparkle", "image"};
// This float and the ones after it are waits in seconds. RunwayView reads them by name through
// ValueHandle each time it queues a step, so every walk takes the current values.
inline constexpr DataName ClickToDismissDelay{"clickToDismissDelayTime", "float"};
inline constexpr DataName AfterAccessoryPointsDelay{"afterAccessoryPointsDelay", "float"};
inline constexpr DataName BeforeFinalScoreDelay{"beforeFinalScoreDisplayDelay", "float"};
// ModelExitDelay and RefillRoomsDelay both run after the photo display closes: the first comes
// before the model's exit, the second before the walk ends.
inline constexpr DataName ModelExitDelay{"modelExitRunwayDelay", "float"};
inline constexpr DataName RefillRoomsDelay{"refillDressingRoomsDelay", "float"};
inline constexpr DataName BeforeSignatureOutfitDelay{"beforeSignatureOutfitDelay", "float"};
inline constexpr DataName SignatureOutfitDelay{"signatureOutfitDelay", "float"};
// Both chain captions use this one wait for each of their timed steps, the model chain's as well
// as the style chain's.
inline constexpr DataName StyleChainDelay{"hasStyleChainDelay", "float"};

inline constexpr const char* Background = "runway_bg";
inline constexpr const char* Spotlights = "spotlights";
inline constexpr const char* ModelPose = "modelPose_1";
inline constexpr const char* Audience = "audience";
// The hurry-up text sits under the audience node.
inline constexpr const char* HurryUpText = "audience/HurryUpText";
inline constexpr const char* ModelChainText = "modelChainScreen/normal/modelChainText";
inline constexpr const char* ModelChainCaption = "modelChainScreen/normal";
// The screen_bg node gives the area the chain sparkle emitter spreads over; sparkleAttach is the
// node the emitter is added under.
inline constexpr const char* ModelChainArea = "modelChainScreen/normal/screen_bg";
inline constexpr const char* ModelChainSparkle = "modelChainScreen/sparkleAttach";
inline constexpr const char* ModelChainPoints = "modelChainScreen/points";
inline constexpr const char* ModelIcons = "modelIcons";
inline constexpr const char* StyleChainCaption = "styleChainScreen/normal";
inline constexpr const char* StyleChainArea = "styleChainScreen/normal/screen_bg";
inline constexpr const char* StyleChainSparkle = "styleChainScreen/sparkleAttach";
inline constexpr const char* StyleChainPoints = "styleChainScreen/points";
// StyleName, ChainCount and Points are child names, not paths from the root. They are looked up
// with GetChild under the caption or the points node.
inline constexpr const char* StyleName = "style";
inline constexpr const char* ChainCount = "chain";
inline constexpr const char* Points = "score";
inline constexpr const char* SignatureOutfitDisplay = "signatureOutfitDisplay";
inline constexpr const char* Dazzle = "dazzle";
// The order matters: DazzleSpotlights pairs entries 0 to 3 with their pivots and angles by index.
inline constexpr const char* DazzleLights[] = {"blueLeft", "blueRight", "pinkLeft", "pinkRight"};
// StartDazzleLights starts entry 0 visible and entry 1 hidden; StopDazzleLights hides both.
inline constexpr const char* DazzleMiddles[] = {"middleA", "middleB"};
// Each of the audience's members (the audience node's children, whatever their names).
inline constexpr const char* AudienceMember = "member";
inline constexpr const char* AudienceSmoke = "smoke";

// Every DataName above, gathered for the table.
inline constexpr DataName Resources[] = {Layout,
                                         Backgrounds,
                                         AudienceMembers,
                                         Sparkle,
                                         ClickToDismissDelay,
                                         AfterAccessoryPointsDelay,
                                         BeforeFinalScoreDelay,
                                         ModelExitDelay,
                                         RefillRoomsDelay,
                                         BeforeSignatureOutfitDelay,
                                         SignatureOutfitDelay,
                                         StyleChainDelay};
// Paths relative to the layout's root, checked by the first Layouts entry.
inline constexpr const char* Nodes[] = {Background,
                                        Spotlights,
                                        ModelPose,
                                        Audience,
                                        HurryUpText,
                                        ModelChainText,
                                        ModelChainCaption,
                                        ModelChainArea,
                                        ModelChainSparkle,
                                        ModelChainPoints,
                                        StyleChainCaption,
                                        StyleChainArea,
                                        StyleChainSparkle,
                                        StyleChainPoints,
                                        SignatureOutfitDisplay,
                                        Dazzle};
// Each of these one-element arrays names the node under which the matching Layouts entry's names
// sit.
inline constexpr const char* ModelCaptionPath[] = {ModelChainCaption};
inline constexpr const char* ModelCaptionNodes[] = {ModelIcons};
inline constexpr const char* StyleCaptionPath[] = {StyleChainCaption};
inline constexpr const char* StyleCaptionNodes[] = {StyleName, ChainCount};
inline constexpr const char* ModelPointsPath[] = {ModelChainPoints};
inline constexpr const char* StylePointsPath[] = {StyleChainPoints};
inline constexpr const char* SignaturePath[] = {SignatureOutfitDisplay};
inline constexpr const char* PointsNodes[] = {Points};
inline constexpr const char* DazzlePath[] = {Dazzle};
// Each entry pairs the layout with node names and, where given, the path they sit under. The empty
// braces leave that field at its default. PointsNodes appears three times because the model chain
// points, the style chain points and the signature display each hold a "score" child.
inline constexpr LayoutNodes Layouts[] = {
    {Layout, Nodes},
    {Layout, ModelCaptionNodes, {}, ModelCaptionPath},
    {Layout, StyleCaptionNodes, {}, StyleCaptionPath},
    {Layout, PointsNodes, {}, ModelPointsPath},
    {Layout, PointsNodes, {}, StylePointsPath},
    {Layout, PointsNodes, {}, SignaturePath},
    {Layout, DazzleLights, {}, DazzlePath},
    {Layout, DazzleMiddles, {}, DazzlePath},
};
inline constexpr NameTable Table{"the runway", Resources, Layouts};

}
