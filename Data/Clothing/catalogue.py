"""The clothing catalogue: every garment and accessory of the game, once.

tools/wardrobe/gen_clothing.py makes from this file the item resources
("ClothingItems", "ClothingAccessories"), the SVG of every item on the body and on
its hanger, and the image lists. An item's attributes must show in its picture:
"Leather" gets the leather sheen, "Floral" the flowers, "Studded" the studs.

Fields: name, type (tops, bottoms, shoes, suit, glasses, necklace, bracelet,
handbag, stockings, headpiece), layer (row of the model layer table), attrs (for
a suit: attrs for both halves, top/bottom for one half), the drawing parameters
of the type's template, back=True when the item has a back part.
"""


def F(color, pattern=None, material=None, **kw):
    f = {"color": color}
    if pattern:
        f["pattern"] = pattern
    if material:
        f["material"] = material
    f.update(kw)
    return f


# Model layer table rows used here.
L_ONBODY, L_SHOES, L_PANTS, L_BOOTS, L_DRESSES, L_TOPS, L_BAG, L_COLLAR = 1, 2, 3, 4, 5, 6, 7, 8
L_GLASSES, L_HAT, L_NECK, L_TIGHTS, L_JACKETS, L_WRIST = 9, 10, 11, 12, 13, 14

TOPS = [
    dict(name="BikerJacket", layer=L_JACKETS, attrs=["Leather", "Studded", "Black"], back=True,
         p=dict(fabric=F("#2B2628", material="leather"), hem=226, sleeve=244, ease=5, open="#E8E2DA", lapel="#2B2628",
                zip=False, studs=True, back="collar", cuff="#8A8790")),
    dict(name="PlaidFlannel", layer=L_TOPS, attrs=["Plaid", "Red", "Cozy"],
         p=dict(fabric=F("#B8232F", "checks", pc="#2B1A1C", pc2="#E9C46A", size=14), hem=248, sleeve=244, ease=5,
                collar="pointed", collar_color="#A21F2A", buttons=True, button_color="#2B2628", pockets=True)),
    dict(name="FringeSuedeJacket", layer=L_JACKETS, attrs=["Fringe", "Earthy", "Leather"],
         p=dict(fabric=F("#C0603A", material="suede"), hem=222, sleeve=240, ease=5, open="#F2E8D5", lapel="#A24E2E",
                fringe=True, fringe_color="#B5532F")),
    dict(name="PeasantBlouse", layer=L_TOPS, attrs=["Flowy", "Floral", "White"],
         p=dict(fabric=F("#F7F4EE"), hem=252, sleeve=212, sleeve_flare=7, ease=6, flare=8, neck="scoop",
                embroidery="#D9485F")),
    dict(name="SequinCami", layer=L_TOPS, attrs=["Sequined", "Metallic"],
         p=dict(fabric=F("#C4CAD3", "sequins", material="metal"), hem=222, ease=1.5, straps=True, strapless=True,
                ruffle_top=None)),
    dict(name="SatinBlouse", layer=L_TOPS, attrs=["Silk", "Tailored", "White"],
         p=dict(fabric=F("#F1E4CF", material="silk"), hem=232, sleeve=240, ease=3, collar="pointed",
                collar_color="#F6EDDD", buttons=True, button_color="#F6EDDD", bow=None)),
    dict(name="LaceRuffleBlouse", layer=L_TOPS, attrs=["Lace", "Ruffled", "Pastel"],
         p=dict(fabric=F("#F7C6D6", "lace", pc="#FFFFFF"), hem=236, sleeve=200, sleeve_flare=5, puff=3, ease=3,
                ruffle_neck="#FBDDE7", ruffle_hem="#F7C6D6")),
    dict(name="NeonTrackJacket", layer=L_JACKETS, attrs=["Sporty", "Neon", "Striped"],
         p=dict(fabric=F("#FF3FA4"), hem=230, sleeve=244, ease=5, neck="turtle", zip=True, sleeve_stripes="#F7F4EE",
                cuff="#2B2628", hem_band=True)),
    dict(name="NavyBlazer", layer=L_JACKETS, attrs=["Tailored", "Wool", "Navy"],
         p=dict(fabric=F("#23345E", "tweed"), hem=246, sleeve=244, ease=4, open="#F7F4EE", lapel="#23345E",
                buttons=True, button_color="#C9A24B", lower_pockets=True)),
    dict(name="DenimJacket", layer=L_JACKETS, attrs=["Denim", "Vintage"],
         p=dict(fabric=F("#4A73A8", "denim"), hem=222, sleeve=242, ease=5, collar="pointed", collar_color="#3F6596",
                buttons=True, button_color="#C9A24B", pockets=True, hem_band=True)),
    dict(name="PolkaDotBlouse", layer=L_TOPS, attrs=["Polka Dot", "Vintage", "Red"],
         p=dict(fabric=F("#C8283A", "dots", pc="#FBF3E6"), hem=212, sleeve=146, puff=4, ease=2, waist_in=2,
                collar="peter", collar_color="#FBF3E6", buttons=True)),
    dict(name="BretonTee", layer=L_TOPS, attrs=["Striped", "Navy", "White"],
         p=dict(fabric=F("#F7F4EE", "hstripes", pc="#23345E", sw=4, sg=5), hem=246, sleeve=212, ease=4, neck="boat")),
    dict(name="CableKnitSweater", layer=L_JACKETS, attrs=["Knit", "Cozy", "Earthy"],
         p=dict(fabric=F("#F0E4CC", "knit"), hem=256, sleeve=246, sleeve_ease=6, ease=9, neck="turtle", cable=True,
                cuff="#DCCBAE")),
    dict(name="SafariShirt", layer=L_TOPS, attrs=["Khaki", "Utility", "Earthy"],
         p=dict(fabric=F("#BFAF7F"), hem=240, sleeve=160, ease=4, collar="pointed", collar_color="#B4A374", buttons=True,
                button_color="#7A4B2E", pockets=True, epaulettes=True, belt="#7A4B2E")),
    dict(name="VelvetLaceTop", layer=L_TOPS, attrs=["Velvet", "Black", "Lace"],
         p=dict(fabric=F("#2E1A2A", "velvet", material="velvet"), hem=226, sleeve=246, sleeve_flare=8, ease=2,
                sleeve_fabric=F("#2B2628", "lace", pc="#5A4A58"), neck="square", lace_trim="#8A7A8E", waist_in=2)),
    dict(name="FloralWrapTop", layer=L_TOPS, attrs=["Floral", "Pastel", "Flowy"],
         p=dict(fabric=F("#BFD9F2", "floral", pc="#F28DB2", step=20), hem=224, sleeve=150, sleeve_flare=5, ease=3,
                neck="v", ruffle_hem="#BFD9F2")),
    dict(name="GoldBomber", layer=L_JACKETS, attrs=["Metallic", "Sporty"],
         p=dict(fabric=F("#D9A93A", material="metal"), hem=224, sleeve=242, sleeve_ease=5, ease=7, zip=True,
                neck="crew", cuff="#2B2628", hem_band=True)),
    dict(name="PastelCardigan", layer=L_TOPS, attrs=["Knit", "Pastel", "Vintage"],
         p=dict(fabric=F("#D6C4EE", "knit", step=6), hem=232, sleeve=244, ease=4, neck="v", buttons=True,
                button_color="#FBF3E6", cuff="#C4B0E0", hem_band=True)),
]

BOTTOMS = [
    dict(name="LeatherPants", layer=L_PANTS, attrs=["Leather", "Black"],
         p=dict(fabric=F("#2B2628", material="leather"), hem=420, ease=1.2, pockets=True)),
    dict(name="TartanMiniSkirt", layer=L_PANTS, attrs=["Plaid", "Studded", "Red"],
         p=dict(kind="skirt", fabric=F("#B8232F", "checks", pc="#1E1A1C", pc2="#E9C46A", size=12), hem=284, flare=8,
                pleats=8, belt="#2B2628", buckle="#C4CAD3", studs=True, safety_pins=True)),
    dict(name="FlaredJeans", layer=L_PANTS, attrs=["Denim", "Vintage"],
         p=dict(fabric=F("#3E6396", "denim"), hem=432, ease=2, flare=10, denim_stitch=True, waist=192)),
    dict(name="FringeSuedeSkirt", layer=L_PANTS, attrs=["Fringe", "Earthy", "Leather"],
         p=dict(kind="skirt", fabric=F("#D49A3A", material="suede"), hem=300, flare=6, fringe_hem=True, fringe_len=16,
                belt="#7A4B2E")),
    dict(name="FloralMaxiSkirt", layer=L_PANTS, attrs=["Floral", "Flowy"],
         p=dict(kind="skirt", fabric=F("#E8B54C", "floral", pc="#C0603A", step=20), hem=428, flare=26, tiers=3)),
    dict(name="SequinPencilSkirt", layer=L_PANTS, attrs=["Sequined", "Metallic"],
         p=dict(kind="skirt", fabric=F("#D9A93A", "sequins", material="metal"), hem=332, flare=-4, ease=1.5)),
    dict(name="SilkPalazzo", layer=L_PANTS, attrs=["Silk", "Flowy"],
         p=dict(fabric=F("#EBD6B0", material="silk"), hem=436, ease=5, flare=16, crease=True, waist=190)),
    dict(name="NeonTrackPants", layer=L_PANTS, attrs=["Sporty", "Neon", "Striped"],
         p=dict(fabric=F("#2B2628"), hem=420, ease=3.5, side_stripes="#9BF23A", side_stripes2="#FF3FA4",
                band_color="#9BF23A")),
    dict(name="NavyTrousers", layer=L_PANTS, attrs=["Tailored", "Wool", "Navy"],
         p=dict(fabric=F("#23345E", "tweed"), hem=424, ease=3, crease=True, belt="#2B2628")),
    dict(name="WoolPencilSkirt", layer=L_PANTS, attrs=["Tailored", "Wool", "Black"],
         p=dict(kind="skirt", fabric=F("#3A3640", "tweed"), hem=336, flare=-3, ease=2)),
    dict(name="PolkaSwingSkirt", layer=L_PANTS, attrs=["Polka Dot", "Red", "Vintage"],
         p=dict(kind="skirt", fabric=F("#C8283A", "dots", pc="#FBF3E6"), hem=342, flare=30, waist=192, belt="#2B2628")),
    dict(name="SailorPants", layer=L_PANTS, attrs=["White", "Navy"],
         p=dict(fabric=F("#F7F4EE"), hem=430, ease=4, flare=12, buttons="#23345E", waist=190, band_color="#23345E")),
    dict(name="KnitMidiSkirt", layer=L_PANTS, attrs=["Knit", "Cozy", "Earthy"],
         p=dict(kind="skirt", fabric=F("#A8324A", "knit"), hem=372, flare=4, ease=3)),
    dict(name="CargoPants", layer=L_PANTS, attrs=["Khaki", "Utility"],
         p=dict(fabric=F("#76784A"), hem=418, ease=4, cargo=True, belt="#5A3A22", pockets=True)),
    dict(name="LaceTierSkirt", layer=L_PANTS, attrs=["Lace", "Black", "Ruffled"],
         p=dict(kind="skirt", fabric=F("#2B2628", "lace", pc="#5E5460"), hem=352, flare=18, tiers=3, lace_hem="#6E6470")),
    dict(name="RuffleMiniSkirt", layer=L_PANTS, attrs=["Ruffled", "Pastel"],
         p=dict(kind="skirt", fabric=F("#F7C6D6"), hem=292, flare=14, tiers=3)),
    dict(name="FrayedDenimShorts", layer=L_PANTS, attrs=["Denim", "Fringe"],
         p=dict(fabric=F("#7FA2C8", "denim"), hem=288, ease=3.5, flare=2, frayed=True, denim_stitch=True)),
]

SHOES = [
    dict(name="CombatBoots", layer=L_BOOTS, attrs=["Leather", "Studded", "Black"],
         p=dict(kind="combat", fabric=F("#2B2628", material="leather"), sole="#1A1416", studs=True, laces="#8A8790")),
    dict(name="CowboyBoots", layer=L_BOOTS, attrs=["Leather", "Fringe", "Earthy"],
         p=dict(kind="cowboy", fabric=F("#6E3A1E", material="leather"), sole="#3A2014", fringe=True)),
    dict(name="FlowerSandals", layer=L_SHOES, attrs=["Earthy", "Floral"],
         p=dict(kind="sandal", fabric=F("#D49A3A"), sole="#7A4B2E", flower="#2A9D8F")),
    dict(name="GlitterHeels", layer=L_SHOES, attrs=["Sequined", "Metallic"],
         p=dict(kind="pump", fabric=F("#C4CAD3", "sequins", material="metal"), sole="#8A8790")),
    dict(name="SatinPumps", layer=L_SHOES, attrs=["Silk", "Pastel"],
         p=dict(kind="pump", fabric=F("#F7C6D6", material="silk"), sole="#D8A0B4", bow="#F28DB2")),
    dict(name="NeonSneakers", layer=L_SHOES, attrs=["Sporty", "Neon"],
         p=dict(kind="sneaker", fabric=F("#9BF23A"), sole="#F7F4EE", swoosh="#FF3FA4", laces="#F7F4EE")),
    dict(name="BlackLoafers", layer=L_SHOES, attrs=["Tailored", "Black"],
         p=dict(kind="loafer", fabric=F("#2B2628", material="leather"), sole="#1A1416", strap="#C9A24B")),
    dict(name="BoatShoes", layer=L_SHOES, attrs=["Navy", "White"],
         p=dict(kind="boat", fabric=F("#23345E"), sole="#F7F4EE", laces="#F7F4EE")),
    dict(name="RedMaryJanes", layer=L_SHOES, attrs=["Red", "Vintage", "Polka Dot"],
         p=dict(kind="flat", fabric=F("#C8283A", "dots", pc="#FBF3E6", r=1.4, step=6), sole="#5A1A22", bow="#FBF3E6")),
    dict(name="KnitBoots", layer=L_BOOTS, attrs=["Knit", "Cozy", "Earthy"],
         p=dict(kind="knee", fabric=F("#EADFCB", "knit", step=6), sole="#A8324A", ease=4)),
    dict(name="HikingBoots", layer=L_BOOTS, attrs=["Khaki", "Utility", "Earthy"],
         p=dict(kind="hiking", fabric=F("#6B6A3A", material="suede"), sole="#3A2A1E", laces="#C8283A")),
    dict(name="VelvetLaceUps", layer=L_BOOTS, attrs=["Velvet", "Black", "Lace"],
         p=dict(kind="ankle", fabric=F("#3A1E36", "lace", pc="#6A5068", material="velvet"), sole="#1A1416", lace_up="#B8A8BE")),
    dict(name="BalletFlats", layer=L_SHOES, attrs=["Pastel", "Lace"],
         p=dict(kind="flat", fabric=F("#F2E4F0", "lace", pc="#C8A8C6", step=5), sole="#C8A8C6", bow="#D6C4EE")),
    dict(name="StripedEspadrilles", layer=L_SHOES, attrs=["Striped", "Navy"],
         p=dict(kind="espadrille", fabric=F("#F7F4EE", "vstripes", pc="#23345E", sw=2, sg=3), sole="#D8BC8A")),
]

SUITS = [
    dict(name="SequinGown", layer=L_DRESSES, attrs=["Sequined"], top=["Metallic"], bottom=["Silk", "Flowy"], back=True,
         p=dict(fabric=F("#B8B8D8", "sequins", material="metal"),
                top=dict(hem=200, neck="deepv", ease=1.5, strapless=False, straps=True),
                bottom=dict(kind="skirt", fabric=F("#C8C4E0", "sequins", material="silk"), waist=196, hem=444, flare=30, waistband=False),
                back="train")),
    dict(name="FloralSundress", layer=L_DRESSES, attrs=["Floral", "Flowy"], top=["Ruffled"], bottom=["Pastel"],
         p=dict(fabric=F("#F7E7A6", "floral", pc="#F28DB2", step=18),
                top=dict(hem=200, neck="square", straps=True, strapless=True, ruffle_top="#F7E7A6", ease=2),
                bottom=dict(kind="skirt", hem=350, flare=24, waist=198, waistband=False, tiers=2))),
    dict(name="PowerSuit", layer=L_DRESSES, attrs=["Tailored"], top=["Wool", "Navy"], bottom=["Wool", "Black"],
         p=dict(fabric=F("#23345E", "tweed"),
                top=dict(hem=250, sleeve=244, ease=4, open="#F7F4EE", lapel="#23345E", buttons=True, button_color="#C9A24B",
                         lower_pockets=True),
                bottom=dict(fabric=F("#2E2C34", "tweed"), hem=424, ease=3, crease=True))),
    dict(name="DenimOveralls", layer=L_DRESSES, attrs=["Denim"], top=["Utility"], bottom=["Fringe"],
         p=dict(fabric=F("#3E6396", "denim"), bib=True, tee="#F7F4EE",
                bottom=dict(hem=404, ease=4, flare=3, frayed=True, denim_stitch=True, waist=200))),
    dict(name="NeonTracksuit", layer=L_DRESSES, attrs=["Sporty", "Neon"], top=["Striped"], bottom=["Striped"],
         p=dict(fabric=F("#2D5BD7"),
                top=dict(hem=230, sleeve=244, ease=5, neck="turtle", zip=True, sleeve_stripes="#F4F23A", cuff="#F4F23A",
                         hem_band=True),
                bottom=dict(hem=420, ease=3.5, side_stripes="#F4F23A", side_stripes2="#F7F4EE", band_color="#F4F23A"))),
    dict(name="PolkaSwingDress", layer=L_DRESSES, attrs=["Polka Dot", "Vintage"], top=["Red"], bottom=["Red"],
         p=dict(fabric=F("#C8283A", "dots", pc="#FBF3E6"),
                top=dict(hem=200, sleeve=146, puff=4, ease=2, collar="peter", collar_color="#FBF3E6", waist_in=2),
                bottom=dict(kind="skirt", hem=350, flare=30, waist=194, waistband=False, belt="#FBF3E6"))),
    dict(name="VelvetGothicDress", layer=L_DRESSES, attrs=["Velvet", "Black"], top=["Lace"], bottom=["Ruffled"],
         p=dict(fabric=F("#2E1A2A", "velvet", material="velvet"),
                top=dict(hem=200, sleeve=246, sleeve_flare=10, ease=2, neck="square", lace_trim="#8A7A8E",
                         sleeve_fabric=F("#2B2628", "lace", pc="#5A4A58")),
                bottom=dict(kind="skirt", hem=420, flare=22, waistband=False, tiers=3, lace_hem="#6E6470"))),
    dict(name="SailorDress", layer=L_DRESSES, attrs=["Navy", "White"], top=["Striped"], bottom=["Striped"],
         p=dict(fabric=F("#F7F4EE", "hstripes", pc="#23345E", sw=3, sg=5),
                top=dict(hem=200, sleeve=150, ease=3, neck="v", collar="pointed", collar_color="#23345E", bow="#C8283A"),
                bottom=dict(kind="skirt", fabric=F("#23345E"), hem=330, flare=16, pleats=8, waistband=False))),
    dict(name="SafariJumpsuit", layer=L_DRESSES, attrs=["Khaki", "Utility"], top=["Earthy"], bottom=["Earthy"],
         p=dict(fabric=F("#BFAF7F"),
                top=dict(hem=204, sleeve=162, ease=4, collar="pointed", collar_color="#B4A374", buttons=True,
                         button_color="#7A4B2E", pockets=True, epaulettes=True),
                bottom=dict(hem=416, ease=4, cargo=True, belt="#7A4B2E", waist=196))),
    dict(name="KnitSweaterDress", layer=L_DRESSES, attrs=["Knit", "Cozy"], top=["Earthy"], bottom=["Wool"],
         p=dict(fabric=F("#A8324A", "knit"),
                top=dict(hem=200, sleeve=246, sleeve_ease=6, ease=7, neck="turtle", cuff="#8C2A3E"),
                bottom=dict(kind="skirt", hem=330, flare=2, ease=7, waistband=False))),
    dict(name="StuddedLeatherJumpsuit", layer=L_DRESSES, attrs=["Leather", "Black"], top=["Studded"], bottom=["Studded"],
         p=dict(fabric=F("#2B2628", material="leather"),
                top=dict(hem=204, sleeve=244, ease=2, zip=True, neck="v", studs=True),
                bottom=dict(hem=420, ease=1.8, studs=True, waistband=False))),
    dict(name="LacePromDress", layer=L_DRESSES, attrs=["Lace", "Pastel"], top=["Ruffled"], bottom=["Ruffled"], back=True,
         p=dict(fabric=F("#D6C4EE", "lace", pc="#FFFFFF"),
                top=dict(hem=200, neck="scoop", ease=1.5, sleeve=128, puff=4, ruffle_neck="#E8DCF6"),
                bottom=dict(kind="skirt", hem=410, flare=34, waistband=False, tiers=4, lace_hem="#FFFFFF"),
                back="cape", cape_fabric=F("#E8DCF6", "lace", pc="#FFFFFF"))),
]

GLASSES = [
    dict(name="RoundShades", layer=L_GLASSES, attrs=["Vintage", "Earthy"], p=dict(kind="round", color="#B07544", lens="#6A3A1E", lens_alpha=0.7)),
    dict(name="CatEyeGlasses", layer=L_GLASSES, attrs=["Vintage", "Red"], p=dict(kind="cateye", color="#C8283A", lens="#FFFFFF", lens_alpha=0.3, gems=True)),
    dict(name="SportShades", layer=L_GLASSES, attrs=["Sporty", "Neon"], p=dict(kind="sport", color="#FF3FA4", lens="#2D5BD7")),
    dict(name="StarGlasses", layer=L_GLASSES, attrs=["Metallic", "Sequined"], p=dict(kind="star", color="#D9A93A", lens="#E84A8A", lens_alpha=0.6)),
    dict(name="AviatorShades", layer=L_GLASSES, attrs=["Metallic", "Khaki"], p=dict(kind="aviator", color="#C9A24B", lens="#4A5A3A", lens_alpha=0.75)),
]

NECKLACES = [
    dict(name="PearlNecklace", layer=L_NECK, attrs=["White", "Vintage"], p=dict(kind="pearls", color="#F3EEE6")),
    dict(name="StuddedChoker", layer=L_NECK, attrs=["Studded", "Leather", "Black"], p=dict(kind="choker", color="#2B2628", studs=True, ring=True)),
    dict(name="GoldChain", layer=L_NECK, attrs=["Metallic"], p=dict(kind="chain", color="#D9A93A", pendant="#D9A93A")),
    dict(name="BeadNecklace", layer=L_NECK, attrs=["Earthy", "Fringe"], p=dict(kind="beads", color="#2A9D8F")),
    dict(name="LaceCollar", layer=L_COLLAR, attrs=["Lace", "White", "Pastel"], p=dict(kind="lacecollar", color="#FBF7F0")),
    dict(name="Model_necklace_BrownWhiteStripeScarf", layer=L_COLLAR, attrs=["Striped", "Cozy", "Earthy"], back=True,
         p=dict(kind="scarf", fabric=F("#A8324A", "hstripes", pc="#F7F4EE", sw=5, sg=6, pattern_knit=True))),
]

BRACELETS = [
    dict(name="GoldBangles", layer=L_WRIST, attrs=["Metallic", "Earthy"], p=dict(kind="bangles", color="#D9A93A")),
    dict(name="StuddedCuff", layer=L_WRIST, attrs=["Studded", "Leather"], p=dict(kind="cuff", color="#2B2628")),
    dict(name="NeonSweatband", layer=L_WRIST, attrs=["Sporty", "Neon"], p=dict(kind="band", color="#FF3FA4", stripe="#9BF23A")),
    dict(name="CharmBracelet", layer=L_WRIST, attrs=["Vintage", "Pastel"], p=dict(kind="charm", color="#C4CAD3")),
    dict(name="BeadedBracelet", layer=L_WRIST, attrs=["Earthy", "Navy"], p=dict(kind="beaded", color="#23345E", beads=["#23345E", "#F7F4EE"])),
]

HANDBAGS = [
    dict(name="SequinClutch", layer=L_BAG, attrs=["Sequined", "Metallic"], p=dict(kind="clutch", fabric=F("#C4CAD3", "sequins", material="metal"))),
    dict(name="LeatherTote", layer=L_BAG, attrs=["Tailored", "Leather", "Black"], p=dict(kind="tote", fabric=F("#2B2628", material="leather"))),
    dict(name="FringeBag", layer=L_BAG, attrs=["Fringe", "Earthy", "Leather"], p=dict(kind="crossbody", fabric=F("#C0603A", material="suede"), fringe=True, beads=True)),
    dict(name="StripedBeachTote", layer=L_BAG, attrs=["Striped", "Navy", "White"], p=dict(kind="tote", fabric=F("#F7F4EE", "vstripes", pc="#23345E", sw=4, sg=5))),
    dict(name="CanvasSatchel", layer=L_BAG, attrs=["Khaki", "Utility"], p=dict(kind="satchel", fabric=F("#7E8250"))),
    dict(name="PolkaDotPurse", layer=L_BAG, attrs=["Polka Dot", "Red"], p=dict(kind="clutch", fabric=F("#C8283A", "dots", pc="#FBF3E6", r=2, step=8))),
]

STOCKINGS = [
    dict(name="FishnetTights", layer=L_TIGHTS, attrs=["Black", "Studded"], p=dict(kind="tights", fabric=F("#2B2628", "fishnet", pc="#1A1416", sheer=0.18))),
    dict(name="SheerBlackTights", layer=L_TIGHTS, attrs=["Black", "Tailored"], p=dict(kind="tights", fabric=F("#2B2628", sheer=0.55))),
    dict(name="WhiteLaceTights", layer=L_TIGHTS, attrs=["Lace", "White"], p=dict(kind="tights", fabric=F("#F7F4EE", "lace", pc="#FFFFFF", sheer=0.55))),
    dict(name="SportSocks", layer=L_TIGHTS, attrs=["Sporty", "Striped", "White"], p=dict(kind="socks", fabric=F("#F7F4EE"), bands=["#FF3FA4", "#2D5BD7"])),
    dict(name="StripedKneeSocks", layer=L_TIGHTS, attrs=["Striped", "Red", "Vintage"], p=dict(kind="knee", fabric=F("#F7F4EE", "hstripes", pc="#C8283A", sw=4, sg=4))),
    dict(name="KnitLegWarmers", layer=L_TIGHTS, attrs=["Knit", "Cozy"], p=dict(kind="warmers", fabric=F("#D6C4EE", "knit", step=5))),
]

HEADPIECES = [
    dict(name="Model_headpiece_MohawkHat", layer=L_HAT, attrs=["Studded", "Leather", "Black"], p=dict(kind="mohawk", fabric=F("#2B2628", material="leather"), crest="#E8306E")),
    dict(name="CowboyHat", layer=L_HAT, attrs=["Leather", "Earthy", "Fringe"], back=True, p=dict(kind="cowboy", fabric=F("#6E3A1E", material="suede"), band="#C8283A")),
    dict(name="FloppySunHat", layer=L_HAT, attrs=["Flowy", "Floral"], back=True, p=dict(kind="sunhat", fabric=F("#E8D3A0"), band="#C8283A", flower="#F28DB2")),
    dict(name="RedBeret", layer=L_HAT, attrs=["Red", "Vintage", "Wool"], p=dict(kind="beret", fabric=F("#C8283A", "tweed"))),
    dict(name="PomPomBeanie", layer=L_HAT, attrs=["Knit", "Cozy"], p=dict(kind="beanie", fabric=F("#A8324A", "knit", step=5), pompom="#F2E8D5")),
    dict(name="NeonCap", layer=L_HAT, attrs=["Sporty", "Neon"], p=dict(kind="cap", fabric=F("#9BF23A"), visor="#FF3FA4", logo="#2D5BD7")),
    dict(name="JewelTiara", layer=L_HAT, attrs=["Metallic", "Sequined"], p=dict(kind="tiara", fabric=F("#D9A93A", material="metal"))),
    dict(name="SailorCap", layer=L_HAT, attrs=["Navy", "White"], p=dict(kind="sailor", fabric=F("#F7F4EE"), band="#23345E")),
    dict(name="PithHelmet", layer=L_HAT, attrs=["Khaki", "Utility"], p=dict(kind="pith", fabric=F("#D9CB9C"))),
]

CATALOGUE = {
    "tops": TOPS, "bottoms": BOTTOMS, "shoes": SHOES, "suit": SUITS, "glasses": GLASSES,
    "necklace": NECKLACES, "bracelet": BRACELETS, "handbag": HANDBAGS, "stockings": STOCKINGS,
    "headpiece": HEADPIECES,
}
