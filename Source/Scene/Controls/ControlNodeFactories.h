#pragma once

// Registers the factories of the controls, meters and styled text with the node-factory
// registry: "checkboxnode", "listnode", "radiobuttonnode", "scrollbarnode", "slidernode",
// "texteditnode", "meterbarnode", "discretemeterbarnode", "styledtextspritenode",
// "fractiontextmeternode" and "fixedlistnode".
void RegisterControlNodeFactories();
