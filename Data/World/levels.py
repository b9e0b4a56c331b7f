"""The six stages and their levels, in a difficulty curve.

tools/wardrobe/gen_world.py turns each row into a level file named as the level:
it fills the racks with items that suit every style on the board, plays the level
as an ordinary, a good and an expert player would, sets the star thresholds from
their scores along CURVE below, and refuses a level that could not be won. The
level texts are in Data/Text/World.xml.

The first style of a row leads its board. The second level of every stage brings a style the
player has not met before, and its card opens the level.

Row: (rooms, styles on the board, models, start time, max time, model time bonus,
      accessory types, suits, signature outfits, power-ups on the board, power-ups
      at the start, characters left and right)
"""

# Stage number, city (as the level names show it), title key suffix.
STAGES = [
    (1, "New York"), (2, "London"), (3, "Sydney"), (4, "Milan"), (5, "Tokyo"), (6, "Paris"),
]

NECK, WRIST, EYES, BAG, HAT, LEGS = "necklace", "bracelet", "glasses", "handbag", "headpiece", "stockings"
A1 = [NECK, WRIST]
A2 = A1 + [EYES, BAG]
A3 = A2 + [HAT]
A4 = A3 + [LEGS]

LEVELS = {
    1: [
        (2, ["Sporty", "Business"], 5, 70, 90, 15, [], False, False, [], [], ("VexaHappy", "OrvendoHappy")),
        (2, ["Glam", "Sporty"], 6, 66, 88, 15, [], False, False, ["ShuffleAll"], [], ("VexaHappy", "OrvendoAngry")),
        (3, ["Business", "Sporty", "Glam"], 7, 64, 86, 15, [], False, False, ["ShuffleTops", "ShuffleAll"], [],
         ("VexaHappy", "SelvaineHappy")),
        (3, ["Glam", "Business", "Sporty"], 8, 62, 84, 14, [], False, True, ["ShuffleBottoms"], ["ShuffleAll"],
         ("VexaHappy", "OrvendoHappy")),
        (3, ["Glam", "Sporty", "Business"], 9, 60, 82, 14, A1, False, False, ["ShuffleShoes", "ShuffleAll"], [],
         ("VexaAngry", "SelvaineHappy")),
    ],
    2: [
        (3, ["Punk", "Business", "Glam"], 8, 60, 82, 14, A1, True, False, ["GetMatching"], ["ShuffleAll"],
         ("VexaHappy", "SelvaineAngry")),
        (3, ["Retro", "Punk", "Business"], 9, 58, 80, 14, A1, True, False, ["Highlight", "ShuffleTops"], [],
         ("VexaHappy", "OrvendoHappy")),
        (3, ["Punk", "Retro", "Sporty", "Glam"], 10, 56, 78, 13, A2, True, False, ["GetMatching", "ShuffleBottoms"], [],
         ("SelvaineHappy", "OrvendoAngry")),
        (4, ["Retro", "Punk", "Business", "Sporty"], 10, 56, 76, 13, A2, True, True, ["Highlight", "ShuffleAll"],
         ["GetMatching"], ("VexaHappy", "SelvaineAngry")),
        (4, ["Punk", "Retro", "Glam", "Business"], 11, 54, 74, 13, A2, True, False, ["ShuffleShoes", "GetMatching"], [],
         ("VexaAngry", "OrvendoHappy")),
    ],
    3: [
        (4, ["Nautical", "Retro", "Sporty"], 10, 54, 74, 13, A2, True, False, ["Dazzle"], ["GetMatching"],
         ("VexaHappy", "OrvendoHappy")),
        (4, ["Boho", "Nautical", "Retro", "Glam"], 11, 52, 72, 12, A2, True, False, ["Dazzle", "ShuffleTops"], [],
         ("SelvaineHappy", "VexaHappy")),
        (4, ["Nautical", "Boho", "Punk", "Sporty"], 12, 52, 72, 12, A3, True, False, ["Highlight", "ShuffleAll"], [],
         ("VexaHappy", "OrvendoAngry")),
        (4, ["Boho", "Nautical", "Business", "Retro", "Glam"], 12, 50, 70, 12, A3, True, True, ["Dazzle", "GetMatching"],
         ["Highlight"], ("VexaHappy", "SelvaineAngry")),
        (5, ["Nautical", "Boho", "Punk", "Sporty", "Glam"], 13, 50, 68, 12, A3, True, False, ["ShuffleBottoms", "Dazzle"],
         [], ("OrvendoHappy", "SelvaineHappy")),
    ],
    4: [
        (4, ["Romantic", "Glam", "Business", "Nautical"], 12, 50, 68, 12, A3, True, False, ["SwapStyle"], ["Dazzle"],
         ("VexaHappy", "SelvaineHappy")),
        (5, ["Gothic", "Romantic", "Boho", "Punk"], 13, 48, 66, 11, A3, True, False, ["SwapStyle", "ShuffleAll"], [],
         ("SelvaineAngry", "OrvendoHappy")),
        (5, ["Romantic", "Gothic", "Nautical", "Retro", "Glam"], 14, 48, 66, 11, A4, True, False, ["GetMatching", "Highlight"],
         [], ("VexaHappy", "OrvendoAngry")),
        (5, ["Gothic", "Romantic", "Business", "Sporty", "Boho"], 14, 46, 64, 11, A4, True, True, ["SwapStyle", "Dazzle"],
         ["ShuffleAll"], ("VexaAngry", "SelvaineHappy")),
        (5, ["Romantic", "Gothic", "Punk", "Glam", "Nautical", "Retro"], 15, 46, 62, 11, A4, True, False,
         ["ShuffleTops", "SwapStyle", "GetMatching"], [], ("OrvendoHappy", "VexaHappy")),
    ],
    5: [
        (5, ["Cozy", "Boho", "Sporty", "Punk", "Romantic"], 14, 46, 62, 11, A4, True, False, ["SuperModel"], ["SwapStyle"],
         ("VexaHappy", "OrvendoHappy")),
        (5, ["Western", "Cozy", "Retro", "Glam", "Gothic"], 15, 44, 60, 10, A4, True, False, ["SuperModel", "Highlight"], [],
         ("SelvaineHappy", "VexaAngry")),
        (6, ["Cozy", "Western", "Boho", "Nautical", "Business", "Sporty"], 16, 44, 60, 10, A4, True, False,
         ["Dazzle", "SuperModel", "ShuffleShoes"], [], ("VexaHappy", "SelvaineAngry")),
        (6, ["Western", "Cozy", "Romantic", "Punk", "Glam", "Retro"], 16, 42, 58, 10, A4, True, True,
         ["GetMatching", "SwapStyle"], ["SuperModel"], ("OrvendoAngry", "VexaHappy")),
        (6, ["Cozy", "Western", "Gothic", "Boho", "Sporty", "Nautical", "Business"], 17, 42, 56, 10, A4, True, True,
         ["SuperModel", "Dazzle", "ShuffleAll"], [], ("VexaHappy", "OrvendoHappy")),
    ],
    6: [
        (5, ["Glam", "Romantic", "Business", "Cozy", "Western", "Nautical"], 16, 42, 56, 10, A4, True, False,
         ["Highlight", "SuperModel"], ["GetMatching"], ("VexaHappy", "SelvaineHappy")),
        (6, ["Safari", "Gothic", "Retro", "Punk", "Boho", "Nautical"], 17, 40, 54, 10, A4, True, False,
         ["SwapStyle", "Dazzle", "ShuffleTops"], [], ("SelvaineAngry", "OrvendoHappy")),
        (6, ["Safari", "Glam", "Sporty", "Cozy", "Romantic", "Western", "Business"], 18, 40, 54, 9, A4, True, True,
         ["SuperModel", "GetMatching", "ShuffleBottoms"], ["Dazzle"], ("VexaHappy", "OrvendoAngry")),
        (6, ["Safari", "Punk", "Gothic", "Boho", "Retro", "Nautical", "Glam"], 19, 38, 52, 9, A4, True, True,
         ["Highlight", "SwapStyle", "SuperModel"], [], ("VexaAngry", "SelvaineHappy")),
        (6, ["Glam", "Romantic", "Gothic", "Business", "Safari", "Western", "Cozy", "Retro"], 20, 38, 50, 9, A4, True, True,
         ["SuperModel", "Dazzle", "GetMatching", "SwapStyle"], ["SuperModel"], ("VexaHappy", "OrvendoAngry")),
    ],
}

# The test level of the level select screen; it belongs to no stage.
SAMPLE = ("level_sample", (3, ["Punk", "Boho", "Glam"], 6, 60, 80, 14, A1, True, True, ["ShuffleAll", "GetMatching"],
                           ["Highlight"], ("VexaHappy", "OrvendoHappy")))

# The Main rack's draw weights of the garments that suit a style, best first: the best of each
# kind comes most often, weaker ones that still suit the style fill in.
RACK_WEIGHTS = (3, 1, 1, 1)

# The difficulty curve, from plays of each level by an ordinary, a good and an expert player
# (tools/wardrobe/playsim.py). "win" places the third level star (the pass) between the
# ordinary player's median score (0) and the good player's (1); "win_ordinary" keeps it at most
# that share of the ordinary player's weaker plays (the lowest tenth). The fifth star sits
# "fifth" of the way from good to expert play, or at "fifth_expert" times the expert's median.
CURVE = {
    1: {"win": -0.3, "win_ordinary": 0.95, "fifth": 0.35},
    2: {"win": -0.05, "fifth": 0.5},
    3: {"win": 0.1, "fifth": 0.65},
    4: {"win": 0.25, "fifth_expert": 0.87},
    5: {"win": 0.4, "fifth_expert": 0.89},
    6: {"win": 0.55, "fifth_expert": 0.91},
}


def level_name(stage_num, city, k):
    return "%s %d" % (city, k)
