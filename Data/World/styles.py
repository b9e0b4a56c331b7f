"""Styles, their weighted attributes and the attribute combinations.

The style names are shown on screen as they stand (style board, runway, help),
and so are the attribute words (photo display, level review).
"""

# The points of a matched attribute by its weight are the game's tuning values
# "attributeWeightScoreValue" and "accessoryAttributeWeightScoreValue" (Data/Groups/Globals.xml).

# Every attribute word an item or a style may use.
ATTRIBUTES = [
    "Leather", "Studded", "Black", "Plaid", "Flowy", "Fringe", "Floral", "Earthy", "Sequined", "Metallic",
    "Silk", "Lace", "Ruffled", "Pastel", "Sporty", "Neon", "Striped", "Tailored", "Wool", "Navy", "White",
    "Denim", "Polka Dot", "Vintage", "Red", "Knit", "Cozy", "Khaki", "Utility", "Velvet",
]

# name, one-line description, [(attribute, weight)], sample items for the style card
STYLES = [
    ("Punk", "Studs, leather and a loud attitude.",
     [("Leather", 3), ("Studded", 3), ("Black", 2), ("Plaid", 1)],
     ["BikerJacket", "TartanMiniSkirt", "CombatBoots", "Model_headpiece_MohawkHat", "StuddedChoker"]),
    ("Boho", "Loose layers, fringe and sunshine.",
     [("Flowy", 3), ("Fringe", 3), ("Floral", 2), ("Earthy", 1)],
     ["PeasantBlouse", "FloralMaxiSkirt", "FringeSuedeJacket", "FloppySunHat", "FringeBag"]),
    ("Glam", "Sparkle from every single angle.",
     [("Sequined", 3), ("Metallic", 3), ("Silk", 2)],
     ["SequinCami", "SequinPencilSkirt", "GlitterHeels", "SequinGown", "JewelTiara"]),
    ("Romantic", "Soft lace, ruffles and sweet pastels.",
     [("Lace", 3), ("Ruffled", 2), ("Pastel", 2), ("Floral", 1)],
     ["LaceRuffleBlouse", "RuffleMiniSkirt", "BalletFlats", "LacePromDress", "LaceCollar"]),
    ("Sporty", "Ready to sprint, even on the runway.",
     [("Sporty", 3), ("Neon", 2), ("Striped", 1)],
     ["NeonTrackJacket", "NeonTrackPants", "NeonSneakers", "NeonCap", "SportShades"]),
    ("Business", "Sharp tailoring that means business.",
     [("Tailored", 3), ("Wool", 2), ("Navy", 1), ("Black", 1)],
     ["NavyBlazer", "NavyTrousers", "BlackLoafers", "PowerSuit", "LeatherTote"]),
    ("Western", "Denim, fringe and wide open skies.",
     [("Denim", 3), ("Fringe", 2), ("Leather", 1), ("Plaid", 1)],
     ["DenimJacket", "FrayedDenimShorts", "CowboyBoots", "CowboyHat", "PlaidFlannel"]),
    ("Retro", "Polka dots and a wink to the fifties.",
     [("Polka Dot", 3), ("Vintage", 3), ("Red", 2)],
     ["PolkaDotBlouse", "PolkaSwingSkirt", "RedMaryJanes", "CatEyeGlasses", "RedBeret"]),
    ("Nautical", "Crisp stripes, navy and a sea breeze.",
     [("Striped", 3), ("Navy", 2), ("White", 2)],
     ["BretonTee", "SailorPants", "BoatShoes", "SailorDress", "SailorCap"]),
    ("Cozy", "Chunky knits you could nap in.",
     [("Knit", 3), ("Cozy", 3), ("Wool", 1), ("Earthy", 1)],
     ["CableKnitSweater", "KnitMidiSkirt", "KnitBoots", "PomPomBeanie", "Model_necklace_BrownWhiteStripeScarf"]),
    ("Safari", "Khaki, pockets and a taste for adventure.",
     [("Khaki", 3), ("Utility", 3), ("Earthy", 2)],
     ["SafariShirt", "CargoPants", "HikingBoots", "PithHelmet", "CanvasSatchel"]),
    ("Gothic", "Midnight lace and velvet shadows.",
     [("Velvet", 3), ("Black", 3), ("Lace", 2)],
     ["VelvetLaceTop", "LaceTierSkirt", "VelvetLaceUps", "VelvetGothicDress", "SheerBlackTights"]),
]

# att1, att2, text shown when an outfit pairs them, bonus points
COMBOS = [
    ("Leather", "Studded", "Leather and studs: <style color=\"#E8306EFF\">Rock on!</style>", 40),
    ("Black", "Plaid", "Black and plaid: pure rebel.", 25),
    ("Fringe", "Flowy", "Fringe that flows: festival ready!", 35),
    ("Floral", "Earthy", "Flowers and earth tones: a garden stroll.", 25),
    ("Sequined", "Metallic", "Sequins and metal: <style color=\"#D9A93AFF\">dazzling!</style>", 40),
    ("Silk", "Metallic", "Silk meets shine: red carpet ready.", 30),
    ("Lace", "Pastel", "Lace in pastels: sweet as sugar.", 35),
    ("Ruffled", "Floral", "Ruffles and blossoms: picnic perfect.", 25),
    ("Sporty", "Neon", "Sporty and neon: <style color=\"#6AC21AFF\">game on!</style>", 35),
    ("Striped", "Sporty", "Racing stripes: faster already.", 20),
    ("Tailored", "Wool", "Tailored wool: boardroom boss.", 35),
    ("Navy", "Tailored", "Navy tailoring: always on time.", 25),
    ("Denim", "Fringe", "Denim and fringe: yee-haw!", 40),
    ("Denim", "Leather", "Denim with leather: road trip!", 25),
    ("Polka Dot", "Red", "Red polka dots: pin-up perfect.", 35),
    ("Vintage", "Red", "Vintage red: a classic never fades.", 25),
    ("Striped", "Navy", "Navy stripes: <style color=\"#2D5BD7FF\">ahoy!</style>", 35),
    ("White", "Navy", "Navy and white: smooth sailing.", 25),
    ("Knit", "Cozy", "Knits on knits: snuggle season.", 40),
    ("Wool", "Earthy", "Warm wool in earth tones: cabin chic.", 20),
    ("Khaki", "Utility", "Khaki and pockets: ready for the wild.", 40),
    ("Utility", "Earthy", "Earthy utility: trail blazer.", 25),
    ("Velvet", "Lace", "Velvet and lace: midnight romance.", 40),
    ("Black", "Velvet", "Black velvet: mysterious.", 30),
]
