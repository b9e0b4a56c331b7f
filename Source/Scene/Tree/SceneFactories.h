#pragma once

// The engine's standard scene factories, in the order an application registers them: the
// sprite resources ("spriteanimationlist", "spritetype"), "scenelayout", "randomrange", then
// the node factories from "sceneref" and "scenenode" through the controls, meters, shapes
// and text nodes to "tiledspritenode". Calling it again replaces the factories.
void RegisterStandardSceneFactories();
// The two node factories an application adds after its own: "fixedlistnode", then
// "maskedspritenode".
void RegisterListAndMaskNodeFactories();
// Both of the above: every scene factory. For programs and tests that need no other order.
void RegisterSceneFactories();
