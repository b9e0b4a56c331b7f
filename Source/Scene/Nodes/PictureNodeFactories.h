#pragma once

// Registers "tiledspritenode" and "maskedspritenode" with the node-factory registry.
void RegisterPictureNodeFactories();
