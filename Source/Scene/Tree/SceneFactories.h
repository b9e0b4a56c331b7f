#pragma once

// Registers every scene-node factory (by element name: "scenenode", "sceneref", "buttonnode",
// "staticspritenode", the controls, animations, grids, particles, tiled and masked sprites ...)
// and the scene resource factories ("scenelayout", "randomrange", "spritetype",
// "spriteanimationlist"). The application calls it once at start-up; calling it again
// replaces the factories.
void RegisterSceneFactories();
