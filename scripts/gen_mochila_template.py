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


# ---- the views laid over the screen: loot container, house chest, item details, shop ----
C = (0.5, 0.5)  # offsets below are from the screen's centre


def button(name, x, y, w, h, op, label=None, sprite="UI/Boton", active=True, size=40):
    o = {"name": name, "behaviours": [rect(x, y, w, h, anchor=C), {"type": "UiImage", "sprite": sprite, "raycastTarget": True},
                                      {"type": "UiButton", "onClick": [{"target": "Mochila", "op": op}]}]}
    if label:
        o["children"] = [text("Texto", label, size, r=rect(0, 0, w - 20, h - 10, anchor=C))]
    if not active:
        o["active"] = False
    return o


def framed_title(name, label, w):
    o = image(name, "UI/Panel", rect(-540, -340, w, 80, anchor=C), active=False)
    o["children"] = [text("Texto", label, 44, GOLD, r=rect(0, 0, w - 20, 64, anchor=C))]
    return o


def bar(name, y, colour):
    fill = image(name, "UI/BarraRelleno", rect(0, 0, 352, 20, anchor=C), colour=colour)
    fill["behaviours"][1]["fillMethod"] = "horizontal"
    back = image(name + "Fondo", "UI/BarraFondo", rect(180, y, 360, 28, anchor=C))
    back["children"] = [fill]
    return back


def row(label, y, bar_name, value, colour):
    return [text("Etiqueta" + value, label, 34, [0.85, 0.85, 0.85, 1], "right", rect(-20, y, 300, 50, anchor=C, pivot=(1, 0.5))),
            bar(bar_name, y, colour),
            text(value, "", 36, WHITE, "right", rect(470, y, 200, 50, anchor=C, pivot=(1, 0.5)))]


def details(name, picture, name_text, description, rows):
    frame = image("Marco", "UI/PanelOscuro", rect(-330, -130, 220, 220, anchor=C))
    frame["children"] = [image(picture, "", rect(0, 0, 190, 190, anchor=C), preserve=True)]
    children = [frame, text(name_text, "", 48, GOLD, "left", rect(100, -230, 700, 64, anchor=C)),
                text(description, "", 30, [0.9, 0.9, 0.9, 1], "left", rect(100, -130, 700, 120, anchor=C))]
    for r in rows:
        children += r
    close = {"name": "Cerrar" + name, "behaviours": [rect(460, -280, 96, 96, anchor=C),
                                                     {"type": "UiImage", "sprite": "UI/Cerrar", "raycastTarget": True},
                                                     {"type": "UiButton", "onClick": [{"target": "Mochila", "op": "CerrarEspecificaciones"}]}]}
    children.append(close)
    panel = image(name, "UI/Panel", rect(0, 0, 1100, 640, anchor=C), catch=True, active=False)
    panel["children"] = children
    return panel


def behind_slots():
    """Frames and titles drawn under the slots (they cover the equipment side's labels)."""
    loot_frame = image("cuadroSlotsLoot_1", "UI/PanelOscuro", rect(-540, -14, 640, 470, anchor=C), active=False)
    hint = image("cuadroSlotsLoot_2", "UI/Panel", rect(-540, 360, 680, 200, anchor=C), active=False)
    hint["children"] = [text("Texto", "Arrastra a la mochila lo que quieras llevarte", 30, [0.85, 0.85, 0.85, 1],
                             r=rect(0, 0, 620, 150, anchor=C))]
    return [loot_frame, hint, framed_title("tituloMochila", "CONTENEDOR", 440),
            framed_title("pagina1", "COFRE · PÁGINA 1", 520), framed_title("pagina2", "COFRE · PÁGINA 2", 520)]


def above_slots():
    weapon = details("especificacionesArma", "imagenArmaEspecificaciones", "datoNombre", "datoDescripcionArma", [
        row("Daño", 30, "barraEspecificacionesAtaque", "datoDaño", [0.9, 0.3, 0.25, 1]),
        row("Cadencia (s)", 100, "barraEspecificacionesCadencia", "datoCadencia", [0.95, 0.75, 0.2, 1]),
        row("Cargador", 170, "barraEspecificacionesBalasCargador", "datoBalasCargador", [0.35, 0.75, 0.95, 1]),
        row("Recarga (s)", 240, "barraEspecificacionesRecarga", "datoRecarga", [0.4, 0.85, 0.4, 1])])
    weapon["children"].append(text("EtiquetaMunicion", "Munición", 30, [0.85, 0.85, 0.85, 1], r=rect(-330, 30, 220, 40, anchor=C)))
    weapon["children"].append(text("datoTipoMunicion", "", 40, GOLD, r=rect(-330, 80, 220, 50, anchor=C)))
    armour = details("especificacionesArmadura", "imagenArmaduraEspecificaciones", "datoNombreArmadura",
                     "datoDescripcionArmadura", [
                         row("Durabilidad", 60, "barraEspecificacionesDuracionArmadura", "datoDurabilidad", [0.35, 0.75, 0.95, 1]),
                         row("Nivel", 150, "barraEspecificacionesNivelArmadura", "datoNivel", [0.95, 0.75, 0.2, 1])])
    healing = details("especificacionesCuracion", "imagenCuracionEspecificaciones", "datoNombreCuracion",
                      "datoDescripcionCuracion", [
                          row("Curación", 100, "barraEspecificacionesCuracion", "datoCuracion", [0.4, 0.85, 0.4, 1])])
    return [button("botonCerrarLoot", 775, -365, 96, 96, "CerrarContenedorLoot", sprite="UI/Cerrar", active=False),
            button("botonCerrarCofreCasa", 775, -365, 96, 96, "CerrarPanelCofreCasa", sprite="UI/Cerrar", active=False),
            button("botonPaginaAnterior", -760, 350, 200, 80, "PrimeraPaginaCofreCasa", "< 1", active=False),
            button("botonPaginaSiguiente", -320, 350, 200, 80, "SegundaPaginaCofreCasa", "2 >", active=False),
            {"template": "TiendaCasa"}, armour, healing, weapon]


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
    for n, s in slots.items():  # a tap on a slot is its details control
        s["behaviours"].append({"type": "UiButton", "onClick": [{"target": "Mochila", "op": "MostrarEspecificaciones", "arg": n}]})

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
        ] + behind_slots() + [
            # A lifted picture becomes the panel's last child and draws above every slot.
            {"name": "PanelSlots", "behaviours": [{"type": "UiRect", "stretch": True}],
             "children": [slots[n] for n in range(80)]},
        ] + above_slots(),
    }
    path = os.path.join("assets", "templates", "Mochila.json")
    with open(path, "w") as f:
        json.dump(screen, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    main()
