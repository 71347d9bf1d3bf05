"""Description lines of the 14 unlockable weapons (arweadesc), English and German.

Line 0 is the short qualifier shown after the weapon's name (the kit that unlocks
it); lines 1 to 16 are the values beside the captions "Magazine capacity:" to
"Shots to kill armor:". Magazine sizes, rates of fire and sight magnifications are
the weapons' real figures; damage, timing, deviation and recoil are the game's
handling figures as far as they are publicly known.

The variable names run index and line together without separator, so weapon 1,
lines 10 to 16 share their names with weapon 11 (MP7), lines 0 to 6; the program
fills those names for weapon 11. Weapon 1 (M95) therefore shows lines 1 to 9 only,
and its lines 10 to 16 below are kept for completeness but never reach a file.
"""

SINGLE_AUTO = ("Single / Automatic", "Einzelfeuer / Automatik")
AUTO = ("Automatic", "Automatik")
SEMI = ("Semi-automatic", "Halbautomatisch")
BOLT = ("Bolt action", "Repetierer")

KITS = {
    "spec": ("Spec Ops kit", "Kit Spezialeinheit"),
    "sniper": ("Sniper kit", "Kit Scharfschütze"),
    "assault": ("Assault kit", "Kit Sturmsoldat"),
    "support": ("Support kit", "Kit Unterstützung"),
    "engineer": ("Engineer kit", "Kit Pionier"),
    "medic": ("Medic kit", "Kit Sanitäter"),
    "at": ("Anti-Tank kit", "Kit Panzerabwehr"),
}


def _num(text):
    """Decimal figures: point in English, comma in German."""
    return (text, text.replace(".", ","))


def _secs(text):
    return (f"{text} s", f"{text.replace('.', ',')} s")


def weapon(kit, mag, extra, damage, rpm, reload, draw, modes, min_dev, dev_scp, dev_zoom,
           dev_shot, recoil, zoom, recoil_zoom, stk, stk_armor):
    return [KITS[kit], mag, extra, _num(damage), rpm, _secs(reload), _secs(draw), modes,
            _num(min_dev), _num(dev_scp), _num(dev_zoom), _num(dev_shot), _num(recoil),
            _num(zoom), _num(recoil_zoom), stk, stk_armor]


# By description index 0 to 13.
WEAPONS = [
    # 0 G36C
    weapon("spec", "30", "6", "30", "750", "2.8", "0.9", SINGLE_AUTO, "0.9", "2.0 / 1.5 / 1.0",
           "0.5", "0.6", "0.6", "1.0", "0.4", "4", "5"),
    # 1 M95 (lines 10 to 16 never reach the file, see the module comment)
    weapon("sniper", "5", "4", "150", "40", "4.5", "1.5", BOLT, "0.2", "4.0 / 3.0 / 2.0",
           "0.1", "3.0", "3.0", "10.0", "1.5", "1", "1"),
    # 2 G3
    weapon("assault", "20", "7", "40", "600", "3.2", "1.0", SINGLE_AUTO, "1.0", "2.5 / 1.8 / 1.2",
           "0.5", "0.8", "1.0", "1.0", "0.7", "3", "4"),
    # 3 PKM
    weapon("support", "100", "3", "36", "650", "6.5", "1.8", AUTO, "1.2", "3.5 / 2.5 / 1.0",
           "0.6", "0.9", "1.2", "1.0", "0.9", "3", "4"),
    # 4 Jackhammer MK3A1: pellets x damage per pellet
    weapon("engineer", "10", "5", "9 x 18", "240", "3.5", "1.2", AUTO, "2.5", "3.0 / 3.0 / 3.0",
           "1.0", "0.5", "2.5", "1.0", "2.5", "1", "2"),
    # 5 SA-80 (L85A1) with its SUSAT sight
    weapon("medic", "30", "6", "30", "650", "3.0", "1.1", SINGLE_AUTO, "0.8", "2.0 / 1.5 / 1.0",
           "0.4", "0.5", "0.6", "4.0", "0.4", "4", "5"),
    # 6 DAO-12: pellets x damage per pellet
    weapon("at", "12", "4", "9 x 20", "200", "6.0", "1.2", SEMI, "3.0", "3.0 / 3.0 / 3.0",
           "1.0", "0.5", "2.0", "1.0", "2.0", "1", "2"),
    # 7 SCAR-L
    weapon("spec", "30", "6", "30", "625", "2.9", "1.0", SINGLE_AUTO, "0.8", "2.0 / 1.5 / 1.0",
           "0.5", "0.5", "0.6", "1.0", "0.5", "4", "5"),
    # 8 L96A1
    weapon("sniper", "10", "4", "120", "40", "3.8", "1.3", BOLT, "0.2", "4.0 / 3.0 / 2.0",
           "0.1", "3.0", "2.5", "6.0", "1.2", "1", "2"),
    # 9 F2000 with its 1.6x sight
    weapon("assault", "30", "7", "30", "850", "3.2", "1.0", SINGLE_AUTO, "0.8", "2.0 / 1.5 / 1.0",
           "0.5", "0.5", "0.6", "1.6", "0.5", "4", "5"),
    # 10 MG36 with its 3x sight
    weapon("support", "100", "3", "30", "750", "5.5", "1.5", AUTO, "1.0", "3.0 / 2.2 / 1.0",
           "0.5", "0.7", "0.9", "3.0", "0.7", "4", "5"),
    # 11 MP7
    weapon("at", "40", "6", "24", "950", "2.5", "0.8", SINGLE_AUTO, "0.9", "1.8 / 1.4 / 1.0",
           "0.6", "0.5", "0.5", "1.0", "0.4", "5", "6"),
    # 12 G36E with its 1.5x sight
    weapon("medic", "30", "6", "30", "750", "3.0", "1.1", SINGLE_AUTO, "0.8", "2.0 / 1.5 / 1.0",
           "0.4", "0.5", "0.6", "1.5", "0.4", "4", "5"),
    # 13 P90
    weapon("engineer", "50", "5", "24", "900", "3.3", "0.9", SINGLE_AUTO, "1.0", "1.8 / 1.4 / 1.0",
           "0.6", "0.5", "0.5", "1.0", "0.4", "5", "6"),
]

assert len(WEAPONS) == 14 and all(len(w) == 17 for w in WEAPONS)
