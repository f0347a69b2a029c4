#!/usr/bin/env python3
"""Writes the menu scene (assets/scenes/menu.json, build index 0) and its animator controllers
(assets/anim/menu_*.json): the showroom set with the four display trucks, the main camera with the
orbit camera and the level strip, and one canvas whose panels call the menu controller by code.

    python3 scripts/menu/make_menu.py

The JSON is generated: edit this script, not the files."""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, os.path.join(ROOT, "scripts", "levels"))
import scene_json  # noqa: E402  (the shared JSON layout of scenes and prefabs)
# The interface records as the gameplay canvas writes them: rectangles, images and texts.
from canvas import rect, image as img, text as txt  # noqa: E402

MENU = "Canvas"  # the object carrying MainMenuScript; animation events climb to it
NATIVE_TOGGLE = "Canvas/NativeAds"  # the hideShowNative of the menu's native-ad panel
WHITE = [1, 1, 1, 1]
# The garage trucks: object name (the ownership key), prefab, price, the caption on its thumbnail.
TRUCKS = [
    ("OliveTruck", "truck_0", 0, "Olive"),
    ("DesertTruck", "truck_1", 1500, "Desert"),
    ("RangerTruck", "truck_2", 3500, "Ranger"),
    ("HaulerTruck", "truck_3", 6000, "Hauler"),
]
LEVELS = 12
PAGES = 10
# Page p holds these levels: the three training missions on the first page, then one per page.
PAGE_LEVELS = [[1, 2, 3]] + [[p + 3] for p in range(1, PAGES)]
STRIP_SLIDES = 11
PAGE_OFF = 1400
# The info card waits this far off the left edge and slides in under the back button.
INFO_CARD_X = 520
# The display trucks are shown at this scale, so the garage camera's 5 to 6 units frame them whole.
DISPLAY_SCALE = 0.42  # a page out of view stands this far left or right of the centre
ACTIVE = [1, 0.78, 0.2, 1]  # the chosen control method (authored on the tilt button)
PLAIN = [0.75, 0.78, 0.82, 1]  # the other control methods (authored on the steering button)


# ---- interface pieces ----

def node(name, components, children=None, active=None):
    o = {"name": name, "components": components}
    if active is not None:
        o["active"] = active
    if children:
        o["children"] = children
    return o


def caption(value, size=26):
    return node("Label", [rect(stretch=True), txt(value, size)])


def words(name, value, pos, size=26, box=(600, 50), anchor=(0.5, 0.5), active=None, color=WHITE):
    return node(name, [rect(anchor, pos, box), txt(value, size, color)], active=active)


def menu_call(method, code=None):
    b = {"target": MENU, "component": "MainMenuScript", "method": method}
    if code is not None:
        b["intArgument"] = code
    return b


def call(target, component, method, code=None):
    b = {"target": target, "component": component, "method": method}
    if code is not None:
        b["intArgument"] = code
    return b


def button(name, sprite, calls, pos, size=(260, 76), label=None, anchor=(0.5, 0.5), extra=(), children=(),
           active=None, interactable=True, color=WHITE, label_size=26):
    comps = [rect(anchor, pos, size), img(sprite, color)]
    b = {"type": "Button", "onClick": list(calls)}
    if not interactable:
        b["interactable"] = False
    comps.append(b)
    comps.extend(extra)
    kids = list(children)
    if label:
        kids.append(caption(label, label_size))
    return node(name, comps, kids, active)


def panel(name, children, active=False, background=(0.05, 0.07, 0.09, 0.85), extra=()):
    return node(name, [rect(stretch=True), img("panel_bg", list(background))] + list(extra), children, active)


def title(value, y=-50):
    return node("Title", [rect((0.5, 1), (0, y), (1000, 80), (0.5, 1)), txt(value, 48)])


def animator(controller, enabled=None, reset=False):
    a = {"type": "Animator", "controller": controller}
    if reset:
        a["resetOnEnable"] = True
    if enabled is not None:
        a["enabled"] = enabled
    return a


# ---- animator controllers ----

def controller(params, states, transitions, default):
    return {"parameters": params, "layers": [{"name": "Base", "default": default, "states": states,
                                               "transitions": transitions}]}


def bool_param(name):
    return {"name": name, "type": "bool", "default": False}


def on_x(a, b):
    return [{"from": a, "to": b, "conditions": [{"parameter": "x", "mode": "if"}]},
            {"from": b, "to": a, "conditions": [{"parameter": "x", "mode": "ifNot"}]}]


def controllers():
    side_events = [{"time": 1, "call": "enableAnimationBtn"}]
    c = {}
    # The main menu's side menu slides in from the left edge and back.
    c["menu_side"] = controller([bool_param("x")], [
        {"name": "Hidden", "clip": "side_hide", "length": 0.35, "move": [-300, 0], "events": side_events},
        {"name": "Shown", "clip": "side_show", "length": 0.35, "move": [20, 0], "events": side_events},
    ], on_x("Hidden", "Shown"), "Hidden")
    # The settings button lifts while the side menu is out.
    c["menu_settings_button"] = controller([bool_param("x")], [
        {"name": "Down", "clip": "settings_down", "length": 0.3, "move": [-60, 60]},
        {"name": "Up", "clip": "settings_up", "length": 0.3, "move": [-60, 150]},
    ], on_x("Down", "Up"), "Down")
    # The mask over the menu's first moments lifts away, then hands over to the menu.
    c["menu_mask"] = controller([], [
        {"name": "Lift", "clip": "mask_lift", "length": 0.6, "move": [0, 760],
         "events": [{"time": 1, "call": "hideMaskpanel"}, {"time": 1, "call": "enableAnimationBtn"}]},
    ], [], "Lift")
    # The truck info card: its opening is the entry state, its closing the second clip.
    c["menu_truck_info"] = controller([bool_param("x")], [
        {"name": "Open", "clip": "info_open", "length": 0.35, "move": [40, -120]},
        {"name": "Close", "clip": "info_close", "length": 0.5, "move": [-INFO_CARD_X, -120]},
    ], [{"from": "Open", "to": "Close", "conditions": [{"parameter": "x", "mode": "if"}]}], "Open")
    # The garage thumbnail's glow while its truck is on show.
    c["menu_thumb_glow"] = controller([], [{"name": "Glow", "clip": "thumb_glow", "length": 0.8, "loop": True}],
                                      [], "Glow")
    # A level page: "1" and "3" stand in front (arrived from the right or the left), "2" out to the
    # left, "4" out to the right; the arrows' triggers slide it between them. A page shown anew
    # arrives from the right and then stands as "1".
    trig = [{"name": "click%d" % i, "type": "trigger", "default": False} for i in range(1, 7)]

    def on(trigger, a, b):
        return {"from": a, "to": b, "conditions": [{"parameter": trigger, "mode": "if"}]}
    c["menu_level_page"] = controller(trig, [
        # Every page comes up from the right, whichever side it left by.
        {"name": "Arrive", "clip": "page_arrive", "length": 0.45, "move": [0, 0], "moveFrom": [PAGE_OFF, 0]},
        {"name": "1", "clip": "page_in", "length": 0.45, "move": [0, 0]},
        {"name": "2", "clip": "page_out_left", "length": 0.45, "move": [-PAGE_OFF, 0]},
        {"name": "3", "clip": "page_in", "length": 0.45, "move": [0, 0]},
        {"name": "4", "clip": "page_out_right", "length": 0.45, "move": [PAGE_OFF, 0]},
    ], [
        on("click1", "1", "2"), on("click5", "3", "2"), on("click3", "4", "1"), on("click4", "4", "3"),
        on("click2", "2", "3"), on("click6", "1", "4"),
        # A page back in front settles as "1", the state both arrows know how to move on.
        {"from": "3", "to": "1", "hasExitTime": True, "exitTime": 1},
        {"from": "Arrive", "to": "1", "hasExitTime": True, "exitTime": 1},
        on("click1", "Arrive", "2"),  # turned on before it has settled
    ], "Arrive")
    return c


# ---- the showroom ----

def mesh(name, mesh_name, pos, scale, color, rot=(0, 0, 0), collider=False):
    comps = [{"type": "MeshRenderer", "mesh": mesh_name, "material": {"color": color}}]
    return {"name": name, "position": list(pos), "rotation": list(rot), "scale": list(scale), "components": comps}


def display_truck(name, prefab):
    """A garage truck standing still: no engine, no gravity, its idle sound silent."""
    return {
        "prefab": prefab, "name": name, "active": False, "position": [-0.6, 0.25, 0.6], "rotation": [0, 150, 0],
        "scale": [DISPLAY_SCALE, DISPLAY_SCALE, DISPLAY_SCALE],
        "components": [{"type": "Rigidbody", "isKinematic": True, "useGravity": False},
                       {"type": "VehicleController", "enabled": False}],
        "children": [{"name": "All Audio Sources", "children": [
            {"name": "EngineSound", "components": [{"type": "AudioSource", "playOnAwake": False}]}]}],
    }


def glow(name, mesh_name, pos, scale, color, rot=(0, 0, 0)):
    """A lamp panel or light strip: it shows its own colour, whatever lights it."""
    o = mesh(name, mesh_name, pos, scale, color, rot)
    o["components"][0]["material"]["emission"] = 1
    o["components"][0]["castShadows"] = False
    return o


def spot(name, pos, rot, color, intensity, reach, angle):
    return {"name": name, "position": list(pos), "rotation": list(rot),
            "components": [{"type": "Light", "lightType": "Spot", "color": list(color) + [1], "intensity": intensity,
                            "range": reach, "spotAngle": angle}]}


def garage():
    """The showroom: a dark hall with lamp panels overhead and light strips on the walls; a warm key
    spot and a cool rim from behind pick the truck out on a satin turntable without washing it out."""
    floor = [0.13, 0.135, 0.15, 1]
    wall = [0.2, 0.21, 0.24, 1]
    stripe = [0.95, 0.7, 0.1, 1]
    kids = [
        mesh("Floor", "plane", (0, 0, 0), (40, 1, 40), floor),
        mesh("BackWall", "box", (0, 4, 12), (40, 8, 0.4), wall),
        mesh("LeftWall", "box", (-14, 4, 0), (0.4, 8, 30), wall),
        mesh("RightWall", "box", (14, 4, 0), (0.4, 8, 30), wall),
        mesh("WallStripe", "box", (0, 1.2, 11.7), (40, 0.3, 0.1), stripe),
        glow("BackStrip", "box", (0, 5.5, 11.75), (26, 0.12, 0.05), [0.75, 0.85, 1, 1]),
        glow("BackStripLow", "box", (0, 0.25, 11.75), (26, 0.06, 0.05), [0.75, 0.85, 1, 1]),
        glow("LeftStrip", "box", (-13.75, 5.5, 0), (0.05, 0.12, 24), [0.75, 0.85, 1, 1]),
        glow("RightStrip", "box", (13.75, 5.5, 0), (0.05, 0.12, 24), [0.75, 0.85, 1, 1]),
        glow("PanelA", "box", (-3, 7.9, 0), (2.4, 0.05, 6), [1, 0.97, 0.9, 1]),
        glow("PanelB", "box", (3, 7.9, 0), (2.4, 0.05, 6), [1, 0.97, 0.9, 1]),
        mesh("Plinth", "cylinder", (0, 0.05, 0), (5.2, 0.1, 5.2), [0.08, 0.08, 0.09, 1]),
        glow("PlinthRing", "cylinder", (0, 0.03, 0), (5.34, 0.02, 5.34), [0.8, 0.6, 0.12, 1]),
        {"name": "Turntable", "components": [{"type": "RotationCamera", "speed": 6}], "children": [
            mesh("Platform", "cylinder", (0, 0.12, 0), (4.6, 0.25, 4.6), [0.24, 0.25, 0.28, 1]),
            {"name": "Pivot", "position": [0, 0.9, 0]},
        ] + [display_truck(n, p) for n, p, _, _ in TRUCKS]},
        {"name": "KeyLight", "position": [0, 6, -8],
         "components": [{"type": "Light", "lightType": "Spot", "color": [1, 0.93, 0.82, 1], "intensity": 1.5,
                         "range": 30, "spotAngle": 50},
                        {"type": "TCS_OrbitCamera", "target": "garage/Turntable/Pivot", "distance": 9, "y": 35,
                         "xSpeed": 1}]},
        {"name": "FillLight", "position": [0, 7, 4],
         "components": [{"type": "Light", "lightType": "Point", "color": [0.7, 0.8, 1, 1], "intensity": 0.5,
                         "range": 25}]},
        {"name": "CeilingLight", "position": [0, 7.5, 0], "rotation": [90, 0, 0],
         "components": [{"type": "Light", "lightType": "Spot", "color": [1, 1, 1, 1], "intensity": 0.55,
                         "range": 20, "spotAngle": 70}]},
        spot("RimLeft", (-6, 5, 7), (30, 140, 0), (0.6, 0.75, 1), 1.2, 20, 40),
        spot("RimRight", (6, 5, 7), (30, 220, 0), (0.6, 0.75, 1), 1.2, 20, 40),
    ]
    return {"name": "garage", "active": False, "children": kids}


def main_camera():
    return {
        "name": "MainCamera", "tag": "MainCamera", "position": [0, 2.6, -5], "rotation": [11, 0, 0],
        "components": [
            {"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.1, "farClipPlane": 200,
             "clearColor": [0.1, 0.12, 0.15, 1]},
            {"type": "AudioSource", "clip": "music_menu", "loop": True, "playOnAwake": True, "volume": 1},
            {"type": "AudioListener"},
            {"type": "CameraMove", "target": "garage/Turntable/Pivot",
             "orbitSettings": {"distance": 5, "minDistance": 5, "maxDistance": 5, "minVerticalAngle": 11,
                               "maxVerticalAngle": 40}},
            {"type": "LevelStripSlider", "content": "Canvas/LevelSelectionPanel/Strip/Row", "slideSpacing": 260},
        ],
    }


# ---- the panels ----

def main_menu_panel():
    side = [
        button("MoreGamesBtn", "btn_more_games", [menu_call("MainMenuPanel_Function", 2)], (10, 135), (240, 70),
               "More games", anchor=(0, 0.5)),
        button("RateBtn", "btn_green", [menu_call("MainMenuPanel_Function", 3)], (10, 45), (240, 70), "Rate us",
               anchor=(0, 0.5)),
        button("PrivacyBtn", "btn_grey", [menu_call("privicy")], (10, -45), (240, 70), "Privacy", anchor=(0, 0.5)),
        # The share panel takes the main menu's place, as the other panels do.
        button("ShareBtn", "btn_garage", [call("Canvas/mainMenuPanel", "PanelSwitch", "Hide"),
                                          call("Canvas/sharePanel", "PanelSwitch", "Show")],
               (10, -135), (240, 70), "Share", anchor=(0, 0.5)),
    ]
    kids = [
        title("CONVOY", -40),
        words("Tagline", "Haul the army's cargo through twelve missions", (0, -130), 28, (900, 40), (0.5, 1)),
        button("GarageBtn", "btn_green", [menu_call("MainMenuPanel_Function", 1)], (0, 40), (340, 100), "Play",
               label_size=40),
        button("StoreBtn", "btn_home", [menu_call("MainMenuPanel_Function", 6)], (0, -80), (340, 70), "Our store page"),
        button("ExitBtn", "btn_restart", [menu_call("MainMenuPanel_Function", 5)], (0, -170), (340, 70), "Exit"),
        button("SettingsBtn", "btn_grey", [menu_call("MainMenuPanel_Function", 4)], (-60, 60), (100, 70), "Settings",
               anchor=(1, 0), extra=[animator("menu_settings_button")], label_size=20),
        node("SideMenu", [rect((0, 0.5), (-300, -45), (260, 390), (0, 0.5)), img("panel_bg", [0, 0, 0, 0.5]),
                          animator("menu_side")], side),
        button("SideMenuBtn", "btn_home", [menu_call("MainMenuPanel_Function", 7)], (50, 60), (90, 70), "More",
               anchor=(0, 0), interactable=False, label_size=22),
        button("SponsoredBtn", "btn_grey", [call(NATIVE_TOGGLE, "hideShowNative", "show")], (40, -40), (200, 60),
               "Sponsored", anchor=(0, 1), label_size=22),
    ]
    return panel("mainMenuPanel", kids, active=True, background=(0.06, 0.09, 0.08, 0.8), extra=[{"type": "PanelSwitch"}])


def car_selection_panel():
    thumbs = []
    for i, (name, _, _, label) in enumerate(TRUCKS):
        thumbs.append(button("Thumb%d" % i, "truck_thumb", [menu_call("ButtonChange", i)], (-255 + i * 170, 70),
                             (150, 90), label, anchor=(0.5, 0), extra=[animator("menu_thumb_glow", enabled=False)],
                             label_size=22))
    info = node("truckInfoPanel", [rect(stretch=True)], [
        node("BG", [rect((0, 1), (-INFO_CARD_X, -120), (400, 175), (0, 1)), img("panel_bg", [0.05, 0.05, 0.06, 0.85]),
                    animator("menu_truck_info", reset=True)], [
            words("Heading", "Truck data", (0, 62), 28, (380, 36)),
            words("SpeedLabel", "Speed", (-80, 22), 24, (200, 36)),
            words("Speed", "", (110, 22), 28, (160, 36)),
            words("AccelerationLabel", "Acceleration", (-80, -18), 24, (200, 36)),
            words("Acceleration", "", (110, -18), 28, (160, 36)),
            words("HandlingLabel", "Handling", (-80, -58), 24, (200, 36)),
            words("Handling", "", (110, -58), 28, (160, 36)),
        ])], active=False)
    kids = [
        title("Garage", -30),
        button("BackBtn", "btn_grey", [menu_call("CarSelectionPanel_Function", 5)], (40, -40), (160, 70), "Back",
               anchor=(0, 1), extra=[]),
        button("PreviousBtn", "btn_left", [menu_call("CarSelectionPanel_Function", 1)], (60, 0), (100, 110),
               anchor=(0, 0.5)),
        button("NextBtn", "btn_right", [menu_call("CarSelectionPanel_Function", 2)], (-60, 0), (100, 110),
               anchor=(1, 0.5)),
        button("InfoBtn", "btn_home", [menu_call("CarSelectionPanel_Function", 6)], (-30, -110), (160, 70), "Info",
               anchor=(1, 1)),
        node("LockImage", [rect((1, 0), (-40, 230), (240, 50)), img("lock_badge")], [caption("LOCKED", 26)],
             active=False),
        words("PriceText", "", (-40, 170), 38, (240, 50), anchor=(1, 0)),
        words("MessageText", "Not enough cash for this truck!", (0, 40), 32, (700, 60), active=False,
              color=[1, 0.45, 0.35, 1]),
        button("BuyBtn", "btn_green", [menu_call("CarSelectionPanel_Function", 4)], (-40, 70), (240, 90), "Buy",
               anchor=(1, 0), active=False),
        button("PlayBtn", "btn_green", [menu_call("CarSelectionPanel_Function", 3),
                                        call("MainCamera", "LevelStripSlider", "MovetoUnlock")],
               (-40, 70), (240, 90), "Play", anchor=(1, 0)),
        node("Thumbnails", [rect(stretch=True)], thumbs),
        info,
    ]
    return panel("CarSelectionPanel", kids, background=(0, 0, 0, 0))


def level_button(level, pos, size):
    opened = level == 1
    return button("Level%dBtn" % level, "level_open" if opened else "level_locked",
                  [menu_call("LevelSelectionPanel_Function", level)], pos, size, "Level %d" % level,
                  interactable=opened, label_size=30)


def level_page(p):
    levels = PAGE_LEVELS[p]
    if len(levels) == 1:
        buttons = [level_button(levels[0], (0, 0), (360, 220))]
    else:
        buttons = [level_button(L, (-330 + i * 330, 0), (280, 200)) for i, L in enumerate(levels)]
    return node("Page%d" % (p + 1), [rect((0.5, 0.5), (0 if p == 0 else PAGE_OFF, 30), (1000, 300)),
                                     animator("menu_level_page", reset=True)],
                [words("Heading", "Missions %d-%d" % (levels[0], levels[-1]) if len(levels) > 1 else
                       "Mission %d" % levels[0], (0, 180), 30, (600, 40))] + buttons, active=p == 0)


def level_selection_panel():
    pages = [level_page(p) for p in range(PAGES)]
    slides = [node("Slide%d" % (s + 1), [rect((0.5, 0.5), (s * 260, 0), (240, 50)), img("strip_slide")],
                   [caption("Mission %d" % (s + 1), 22)]) for s in range(STRIP_SLIDES)]
    strip = node("Strip", [rect((0.5, 0), (0, 40), (1280, 60), (0.5, 0))], [
        node("Marker", [rect((0.5, 0.5), (0, 0), (256, 62)), img("strip_marker", [1, 0.8, 0.2, 1], raycastTarget=False)]),
        node("Row", [rect((0.5, 0.5), (0, 0), (240, 50))], slides),
    ])
    kids = [
        title("Choose a mission", -30),
        button("BackBtn", "btn_grey", [menu_call("levelSelectionPanel_BackBtn")], (40, -40), (160, 70), "Back",
               anchor=(0, 1)),
        node("Pages", [rect(stretch=True)], pages),
        button("PreviousBtn", "btn_left", [call("Canvas/LevelSelectionPanel", "levelslectionScript", "PreviousButtion")],
               (60, 30), (100, 110), anchor=(0, 0.5), interactable=False),
        button("NextBtn", "btn_right", [call("Canvas/LevelSelectionPanel", "levelslectionScript", "NextButton")],
               (-60, 30), (100, 110), anchor=(1, 0.5)),
        strip,
    ]
    script = {"type": "levelslectionScript", "nextBtn": "Canvas/LevelSelectionPanel/NextBtn",
              "previousBtn": "Canvas/LevelSelectionPanel/PreviousBtn",
              "levelBtns": ["Canvas/LevelSelectionPanel/Pages/Page%d" % (p + 1) for p in range(PAGES)]}
    return panel("LevelSelectionPanel", kids, extra=[script])


def slider_row(name, label, code, y, value):
    return [words(name + "Label", label, (-300, y), 30, (260, 50)),
            node(name, [rect((0.5, 0.5), (100, y), (460, 36)), img("slider_bg"),
                        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": value,
                         "onValueChanged": [menu_call("SettingPanel_Function", code)]}])]


def setting_panel():
    kids = [title("Settings", -40)]
    kids += slider_row("SoundSlider", "Sound", 1, 170, 1)
    kids += slider_row("MusicSlider", "Music", 2, 90, 1)
    kids += slider_row("SensitivitySlider", "Steering sensitivity", 3, 10, 0.5)
    kids += [
        words("ControlsLabel", "Controls", (0, -50), 30, (400, 40)),
    ]
    # The method buttons carry their pictures; their names stand underneath.
    for x, (name, sprite, code, color, label) in zip((-240, 0, 240), (
            ("TiltBtn", "btn_mode_tilt", 4, ACTIVE, "Tilt"),
            ("SteeringBtn", "btn_mode_wheel", 5, PLAIN, "Steering wheel"),
            ("ButtonsBtn", "btn_mode_buttons", 6, PLAIN, "Buttons"))):
        kids.append(button(name, sprite, [menu_call("SettingPanel_Function", code)], (x, -125), (200, 90), color=color))
        kids.append(words(name + "Label", label, (x, -190), 24, (220, 32)))
    kids += [
        button("CloseBtn", "btn_green", [menu_call("SettingPanel_Function", 7)], (0, 30), (240, 70), "Close",
               anchor=(0.5, 0)),
    ]
    return panel("settingPanel", kids)


def exit_panel():
    return panel("exitPanel", [
        words("Question", "Leave the convoy for now?", (0, 80), 40, (900, 60)),
        button("YesBtn", "btn_restart", [menu_call("ExitPanel_Function", 1)], (-160, -40), (240, 80), "Exit"),
        button("NoBtn", "btn_green", [menu_call("ExitPanel_Function", 2)], (160, -40), (240, 80), "Stay"),
    ])


def share_panel():
    return panel("sharePanel", [
        words("Message", "Tell your friends about the convoy!", (0, 60), 36, (900, 60)),
        button("CloseBtn", "btn_green", [menu_call("SharePanel_Function", 1)], (0, -60), (240, 80), "Close"),
    ], extra=[{"type": "PanelSwitch"}])


def native_ad_panel():
    # The native ad the loader fetched, over the main menu until closed; its parts bind as it shows.
    holder = node("nativeAdHolder", [rect(stretch=True), img("panel_bg", [0, 0, 0, 0.55])], [
        {"prefab": "native_ad_panel", "name": "NativeAdPanel"},
        button("CloseBtn", "btn_grey", [call(NATIVE_TOGGLE, "hideShowNative", "Hide")], (0, -200), (200, 60), "Close",
               label_size=22),
    ], active=False)
    toggle = {"name": "NativeAds", "components": [{"type": "hideShowNative", "nativeadObject": "Canvas/nativeAdHolder"}]}
    return [holder, toggle]


def cash_bar():
    return node("CashBar", [rect((1, 1), (-30, -30), (300, 60), (1, 1)), img("panel_bg", [0, 0, 0, 0.55])], [
        words("CashLabel", "Cash", (-80, 0), 24, (100, 50)),
        words("CashText", "0", (50, 0), 34, (180, 50), color=[1, 0.85, 0.3, 1]),
    ])


def loading_panel():
    return panel("loadingPanel", [
        words("LoadingText", "Loading...", (0, 60), 36, (600, 60)),
        node("LoadingBar", [rect((0.5, 0.5), (0, -20), (700, 40)), img("slider_bg"),
                            {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False},
                            {"type": "LoadProgress"}]),
    ], background=(0, 0, 0, 1))


def mask_panel():
    return node("maskPanel", [rect(stretch=True), img("white", [0.02, 0.03, 0.03, 1]), animator("menu_mask")],
                [words("Title", "CONVOY", (0, 0), 64, (800, 100))], active=True)


def menu_script():
    cs = "Canvas/CarSelectionPanel/"
    ls = "Canvas/LevelSelectionPanel/Pages/"
    level_paths = []
    for p, levels in enumerate(PAGE_LEVELS):
        level_paths += [ls + "Page%d/Level%dBtn" % (p + 1, L) for L in levels if L > 1]
    sp = "Canvas/settingPanel/"
    return {
        "type": "MainMenuScript",
        "mainMenuPanel": "Canvas/mainMenuPanel",
        "CarSelectionPanel": "Canvas/CarSelectionPanel",
        "LevelSelectionPanel": "Canvas/LevelSelectionPanel",
        "sharePanel": "Canvas/sharePanel",
        "exitPanel": "Canvas/exitPanel",
        "settingPanel": "Canvas/settingPanel",
        "loadingPanel": "Canvas/loadingPanel",
        "truckInfoPanel": cs + "truckInfoPanel",
        "maskPanel": "Canvas/maskPanel",
        "anim": "Canvas/mainMenuPanel/SideMenu",
        "animationBtn": "Canvas/mainMenuPanel/SideMenuBtn",
        "settingBtnAnim": "Canvas/mainMenuPanel/SettingsBtn",
        "cars": ["garage/Turntable/" + n for n, _, _, _ in TRUCKS],
        "buyCarBtn": cs + "BuyBtn",
        "PlayBtn": cs + "PlayBtn",
        "carPriceTxt": cs + "PriceText",
        "cashTxt": "Canvas/CashBar/CashText",
        "messageTxt": cs + "MessageText",
        "CarLockImage": cs + "LockImage",
        "carPrice": [price for _, _, price, _ in TRUCKS],
        "garage": "garage",
        "slider": "Canvas/loadingPanel/LoadingBar",
        "levelUnlockImg": ["level_open"] * (LEVELS - 1),
        "levelButtons": level_paths,
        "camera": "MainCamera",
        "speedTxt": cs + "truckInfoPanel/BG/Speed",
        "accelarationTxt": cs + "truckInfoPanel/BG/Acceleration",
        "handlingTxt": cs + "truckInfoPanel/BG/Handling",
        "bGImg": cs + "truckInfoPanel/BG",
        "truckInfoBtn": cs + "InfoBtn",
        "buttonClick": "button_click",
        "buycar1": "purchase",
        "buycar2": "buy_refused",
        "nextAndPrevious": "truck_swipe",
        "truckInfo1": "card_open",
        "truckInfo2": "card_open",
        "audioSource": "Canvas",
        "soundSlider": sp + "SoundSlider",
        "musicSlider": sp + "MusicSlider",
        "sensitivitySlider": sp + "SensitivitySlider",
        "tiltBtn": sp + "TiltBtn",
        "steeringBtn": sp + "SteeringBtn",
        "buttonControlbtn": sp + "ButtonsBtn",
        "trucksImages": [cs + "Thumbnails/Thumb%d" % i for i in range(len(TRUCKS))],
        "truckSprites_nonGlow": ["truck_thumb"] * len(TRUCKS),
        "truckSprites_Glow": ["truck_thumb_glow"] * len(TRUCKS),
    }


def canvas():
    kids = [main_menu_panel(), car_selection_panel(), level_selection_panel(), setting_panel(), exit_panel(),
            share_panel()] + native_ad_panel() + [cash_bar(), loading_panel(), mask_panel()]
    return {"name": "Canvas",
            "components": [rect(stretch=True), {"type": "Canvas", "referenceResolution": [1280, 720],
                                                "matchWidthOrHeight": 0.5},
                           menu_script(), {"type": "AudioSource", "playOnAwake": False}],
            "children": kids}


def scene():
    return {"name": "menu", "objects": [
        main_camera(),
        {"name": "Directional Light", "rotation": [50, -30, 0],
         "components": [{"type": "Light", "lightType": "Directional", "color": [0.9, 0.92, 1, 1], "intensity": 0.3}]},
        garage(),
        canvas(),
        # The first scene's AdManager is the one that lives on, with the three networks' adapters.
        {"prefab": "ad_manager", "name": "AdManager"},
    ]}


def main():
    scene_json.write(os.path.join(ROOT, "assets", "scenes", "menu.json"), scene())
    for name, c in controllers().items():
        with open(os.path.join(ROOT, "assets", "anim", name + ".json"), "w", encoding="utf-8") as f:
            f.write(json.dumps(c, indent=2) + "\n")


if __name__ == "__main__":
    main()
