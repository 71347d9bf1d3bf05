"""The 22 ranks: title, points needed (decimal text) and requirement text.

The points are the game's published thresholds. Ranks that share a threshold are
told apart by further requirements (badges) or are given once a month to the best
player of the rank below. The rank display divides by the points of the next ranks,
so every rank from 1 on needs a positive number.
"""


def _pts(n):
    return (f"{n} points", f"{n} Punkte")


_KIT_BADGES_EN = "the {} combat badges of all seven kits"
_KIT_BADGES_DE = "die {}-Kampfabzeichen aller sieben Kits"


def _pts_badges(n, level_en, level_de):
    return (f"{n} points and " + _KIT_BADGES_EN.format(level_en),
            f"{n} Punkte und " + _KIT_BADGES_DE.format(level_de))


RANKS = [
    # (title, points, requirement)
    (("Private", "Soldat"), 0, ("Starting rank, no requirements", "Anfangsrang, keine Voraussetzungen")),
    (("Private First Class", "Gefreiter"), 150, _pts(150)),
    (("Lance Corporal", "Obergefreiter"), 500, _pts(500)),
    (("Corporal", "Hauptgefreiter"), 800, _pts(800)),
    (("Sergeant", "Unteroffizier"), 2500, _pts(2500)),
    (("Staff Sergeant", "Stabsunteroffizier"), 5000, _pts(5000)),
    (("Gunnery Sergeant", "Feldwebel"), 8000, _pts(8000)),
    (("Master Sergeant", "Oberfeldwebel"), 20000, _pts(20000)),
    (("First Sergeant", "Hauptfeldwebel"), 20000, _pts_badges(20000, "basic", "Basis")),
    (("Master Gunnery Sergeant", "Stabsfeldwebel"), 50000, _pts(50000)),
    (("Sergeant Major", "Oberstabsfeldwebel"), 50000, _pts_badges(50000, "veteran", "Veteran")),
    (("Sergeant Major of the Corps", "Oberstabsfeldwebel des Korps"), 50000,
     ("Awarded once a month to the Sergeant Major with the highest score",
      "Wird einmal im Monat an den Oberstabsfeldwebel mit der höchsten Punktzahl verliehen")),
    (("2nd Lieutenant", "Leutnant"), 60000, _pts(60000)),
    (("1st Lieutenant", "Oberleutnant"), 75000, _pts(75000)),
    (("Captain", "Hauptmann"), 90000, _pts(90000)),
    (("Major", "Major"), 115000, _pts(115000)),
    (("Lieutenant Colonel", "Oberstleutnant"), 125000, _pts(125000)),
    (("Colonel", "Oberst"), 150000, _pts(150000)),
    (("Brigadier General", "Brigadegeneral"), 180000, _pts(180000)),
    (("Major General", "Generalmajor"), 180000, _pts_badges(180000, "expert", "Experten")),
    (("Lieutenant General", "Generalleutnant"), 200000, _pts(200000)),
    (("General", "General"), 200000,
     ("Awarded once a month to the Lieutenant General with the highest score",
      "Wird einmal im Monat an den Generalleutnant mit der höchsten Punktzahl verliehen")),
]

assert len(RANKS) == 22
assert all(points > 0 for _, points, _ in RANKS[1:])
assert all(a[1] <= b[1] for a, b in zip(RANKS, RANKS[1:]))
