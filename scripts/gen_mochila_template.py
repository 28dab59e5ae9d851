#!/usr/bin/env python3
"""Writes assets/templates/Mochila.json: the backpack screen (reference resolution 1920x1080).

The slot panel "PanelSlots" holds the 80 slot objects slot0..slot79 as its children 0..79, in slot
order; each has one picture (hidden until it holds something) carrying the drag handler, with the
unit count and the durability as its first and second text children. Loot slots (28-39), chest
slots (40-79) and the second spare slot (27) start hidden; the loot, chest and shop views show them.

Run from the repository root:  python3 scripts/gen_mochila_template.py
"""
import json
import os

SLOT = 132     # slot frame, reference pixels (88 px at 1280x720)
PICTURE = 112  # item picture inside it
PITCH = 146

WHITE = [1, 1, 1, 1]
DURABILITY = [0.55, 0.85, 1, 1]
GOLD = [1, 0.82, 0.35, 1]


def rect(x, y, w, h, anchor=None, pivot=(0.5, 0.5)):
    """Without an anchor, (x, y) is a point of the 1920x1080 design, kept relative to the screen's
    centre so the layout stays centred on windows of other shapes."""
    if anchor is None:
        anchor, x, y = (0.5, 0.5), x - 960, y - 540
    return {"type": "UiRect", "anchor": list(anchor), "offset": [x, y], "size": [w, h], "pivot": list(pivot)}


def text(name, content, size, colour=WHITE, align="center", r=None, active=True):
    # Words are language-aware labels; numbers and symbols stay plain texts.
    kind = "MultiLanguageText" if sum(c.isalpha() for c in content) >= 2 else "UiText"
    o = {"name": name, "behaviours": [r, {"type": kind, "text": content, "fontSize": size, "color": colour,
                                          "align": align}]}
    if not active:
        o["active"] = False
    return o


def image(name, sprite, r, colour=None, catch=False, children=None, active=True, preserve=False):
    img = {"type": "UiImage", "sprite": sprite, "raycastTarget": catch}
    if colour:
        img["color"] = colour
    if preserve:
        img["preserveAspect"] = True
    o = {"name": name, "behaviours": [r, img]}
    if not active:
        o["active"] = False
    if children:
        o["children"] = children
    return o


def slot(n, x, y, w=SLOT, h=SLOT, frame="UI/Ranura", active=True):
    pic_w, pic_h = w - (SLOT - PICTURE), h - (SLOT - PICTURE)
    pid = "pic%d" % n
    picture = {
        "name": "Imagen", "id": pid, "active": False,
        "behaviours": [
            rect(0, 0, pic_w, pic_h, anchor=(0.5, 0.5)),
            {"type": "UiImage", "sprite": "", "preserveAspect": True},
            {"type": "DragNDrop"},
        ],
        "children": [
            # count: bottom right; durability / carried quantity: top left
            {"name": "Cantidad", "id": "count%d" % n, "active": False,
             "behaviours": [rect(-4, -2, pic_w, 40, anchor=(1, 1), pivot=(1, 1)),
                            {"type": "UiText", "text": "", "fontSize": 34, "color": WHITE, "align": "right"}]},
            {"name": "Durabilidad", "id": "dur%d" % n, "active": False,
             "behaviours": [rect(4, 2, pic_w, 36, anchor=(0, 0), pivot=(0, 0)),
                            {"type": "UiText", "text": "", "fontSize": 30, "color": DURABILITY, "align": "left"}]},
        ],
    }
    o = {"name": "slot%d" % n,
         "behaviours": [rect(x, y, w, h), {"type": "UiImage", "sprite": frame, "raycastTarget": True},
                        {"type": "Slot", "itemImage": pid, "amountText": "count%d" % n,
                         "amountArmourText": "dur%d" % n}],
         "children": [picture]}
    if not active:
        o["active"] = False
    return o


def grid(first, count, cols, cx, top):
    out = []
    for i in range(count):
        c, r = i % cols, i // cols
        out.append((first + i, cx + (c - (cols - 1) / 2) * PITCH, top + r * PITCH))
    return out


def main():
    left_cx, right_cx = 420, 1330
    slots = {}
    for n, x, y in grid(0, 20, 5, right_cx, 330):  # backpack
        slots[n] = slot(n, x, y)
    equipment = {20: (420, 285), 21: (420, 500), 22: (215, 500), 23: (625, 500), 24: (420, 715),
                 25: (300, 870), 27: (625, 715)}
    for n, (x, y) in equipment.items():
        slots[n] = slot(n, x, y, frame="UI/RanuraEquipo", active=n != 27)
    slots[26] = slot(26, 545, 870, w=250, frame="UI/RanuraEquipo")  # weapons are wide
    for n, x, y in grid(28, 12, 4, left_cx, 380):  # loot container view
        slots[n] = slot(n, x, y, active=False)
    for page in (0, 1):  # house chest, two pages of 20 at the same place
        for n, x, y in grid(40 + 20 * page, 20, 5, left_cx, 330):
            slots[n] = slot(n, x, y, active=False)

    ammo = [("5", "Balas5", "5"), ("7", "Balas7", "7"), ("9", "Balas9", "9"), ("50", "Balas50", "50"),
            ("GAS", "BalasGasolina", "GAS"), ("Misil", "BalasMisil", "Misil")]
    ammo_entries = []
    for i, (kind, key, marker) in enumerate(ammo):
        x = right_cx + (i - 2.5) * 140
        ammo_entries.append(image("SombreadoBalas" + marker, "UI/Municion/Sombreado" + kind, rect(x, 905, 84, 84),
                                  active=False))
        ammo_entries.append(image("IconoBalas" + kind, "UI/Municion/Icono" + kind, rect(x, 905, 60, 60)))
        ammo_entries.append(text("Texto" + key, "0", 32, r=rect(x, 962, 130, 40)))

    screen = {
        "name": "Mochila", "active": False,
        "comment": "the backpack screen; GUIS.menuMochila and mochilaObject, InventoryEquipo.InventoryPanel = PanelSlots",
        "behaviours": [
            {"type": "UiRect", "stretch": True},
            {"type": "UiImage", "sprite": "", "color": [0, 0, 0, 0.78], "raycastTarget": True},
            {"type": "ControlesMochila"},
        ],
        "children": [
            image("FondoEquipo", "UI/Panel", rect(left_cx, 575, 760, 850)),
            image("FondoMochila", "UI/Panel", rect(right_cx, 575, 860, 850)),
            text("tituloEquipo", "EQUIPO", 44, GOLD, r=rect(left_cx, 200, 400, 60)),
            text("EtiquetaMochila", "MOCHILA", 44, GOLD, r=rect(right_cx - 200, 200, 400, 60)),
            image("maniqui", "UI/Maniqui", rect(420, 500, 300, 450), preserve=True),
            {"name": "panelArmaMedicina", "behaviours": [rect(420, 900, 660, 190),
                                                         {"type": "UiImage", "sprite": "UI/PanelOscuro",
                                                          "raycastTarget": False}],
             "children": [
                 text("cuadroLetrasArma", "ARMA", 26, GOLD, r=rect(125, 70, 250, 32, anchor=(0.5, 0.5))),
                 text("LetrasMedicina", "MEDICINA", 26, GOLD, r=rect(-120, 70, 200, 32, anchor=(0.5, 0.5))),
             ]},
            {"name": "money", "behaviours": [rect(1500, 200, 300, 64)],
             "children": [image("IconoDinero", "UI/Dinero", rect(40, 32, 56, 56, anchor=(0, 0))),
                          text("TextoDinero", "0", 40, GOLD, "left", rect(190, 32, 200, 56, anchor=(0, 0)))]},
            {"name": "panelBalas", "behaviours": [{"type": "UiRect", "stretch": True}], "children": ammo_entries},
            {"name": "botonCerrarMochila",
             "behaviours": [rect(1735, 175, 96, 96), {"type": "UiImage", "sprite": "UI/Cerrar", "raycastTarget": True},
                            {"type": "UiButton", "onClick": [{"target": "Mochila", "op": "CerrarMenuMochila"}]}]},
            # Last: a lifted picture becomes the panel's last child and draws above everything here.
            {"name": "PanelSlots", "behaviours": [{"type": "UiRect", "stretch": True}],
             "children": [slots[n] for n in range(80)]},
        ],
    }
    path = os.path.join("assets", "templates", "Mochila.json")
    with open(path, "w") as f:
        json.dump(screen, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
