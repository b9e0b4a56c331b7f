#pragma once

// Registers "animatedspritenode" and "nodegridnode" with the node-factory registry.
void RegisterAnimationNodeFactories();
