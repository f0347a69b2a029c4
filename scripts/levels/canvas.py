"""The gameplay scene's interface: one Canvas laid out for 1280 x 720, its panels and the buttons
with the handler codes the level controller answers."""

GM = "Game_Manager"
WHITE = [1, 1, 1, 1]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False):
    if stretch:
        return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                "anchoredPosition": [0, 0], "sizeDelta": [0, 0]}
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot if pivot else anchor), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def image(sprite, color=WHITE, **extra):
    c = {"type": "Image", "sprite": sprite, "color": color}
    c.update(extra)
    return c


def text(value, size=24, color=WHITE, align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align}


def label(value, size=22, name="Label", color=WHITE):
    return {"name": name, "components": [rect(stretch=True), text(value, size, color)]}


def call(method, code=None, target=GM, component="GameManager"):
    b = {"target": target, "component": component, "method": method}
    if code is not None:
        b["intArgument"] = code
    return b


def truck_call(method):
    """A call to the truck being driven, whichever it is at the moment of the tap."""
    return {"targetTag": "PlayerCar", "component": "LightController", "method": method}


def button(name, sprite, binding, anchor, pos, size, caption=None, pivot=None, children=(), extra=(), active=None):
    comps = [rect(anchor, pos, size, pivot), image(sprite)]
    comps.append({"type": "Button", "onClick": [binding] if binding else []})
    comps.extend(extra)
    kids = list(children)
    if caption:
        kids.append(label(caption))
    o = {"name": name, "components": comps}
    if active is not None:
        o["active"] = active
    if kids:
        o["children"] = kids
    return o


def hint(active=False):
    """A button's first child: the arrow that points the level-1 driver at it."""
    return {"name": "Hint", "active": active,
            "components": [rect((0.5, 1), (0, 10), (64, 64), (0.5, 0)), image("hint_arrow", raycastTarget=False)]}


def panel(name, children, active=False, background=(0, 0, 0, 0.7), extra=()):
    comps = [rect(stretch=True), image("panel_bg", list(background))]
    comps.extend(extra)
    return {"name": name, "active": active, "components": comps, "children": children}


def title(value, y=-60):
    return {"name": "Title", "components": [rect((0.5, 1), (0, y), (900, 70), (0.5, 1)), text(value, 44)]}


def centered_text(name, value, y, size=26, box=(900, 60), active=None):
    o = {"name": name, "components": [rect((0.5, 0.5), (0, y), box), text(value, size)]}
    if active is not None:
        o["active"] = active
    return o


def row(buttons, y, width=220, gap=40, height=80):
    """Buttons side by side around the centre: buttons are (name, sprite, binding, caption)."""
    total = len(buttons) * width + (len(buttons) - 1) * gap
    x0 = -total / 2 + width / 2
    return [button(n, s, b, (0.5, 0.5), (x0 + i * (width + gap), y), (width, height), caption=c)
            for i, (n, s, b, c) in enumerate(buttons)]


def gameplay_panel():
    br = (1, 0)  # bottom right
    bl = (0, 0)
    tl = (0, 1)
    tr = (1, 1)
    kids = [
        # Right hand: engine start, gear, pedals.
        button("StartBtn", "btn_engine_start", call("OnClicked", target="Canvas/GamePlayPanel/StartBtn", component="GameDashboardButton"),
               br, (-380, 40), (120, 120), pivot=br, children=[hint(active=True)],
               extra=[{"type": "GameDashboardButton", "buttonType": "Start", "starbtn": "Canvas/GamePlayPanel/StartBtn"},
                      {"type": "Animator", "controller": "button_hint"}]),
        button("GearBtn", "3", call("ChangeGear", target="Canvas/GamePlayPanel/GearBtn", component="GameDashboardButton"),
               br, (-210, 220), (130, 130), pivot=br, children=[hint()],
               extra=[{"type": "GameDashboardButton", "buttonType": "Gear", "Drive": "3", "Reverse": "4",
                       "gearBtnImg": "Canvas/GamePlayPanel/GearBtn"},
                      {"type": "Animator", "controller": "button_hint", "enabled": False}]),
        button("Gas", "btn_gas", None, br, (-40, 40), (150, 220), pivot=br, children=[hint()],
               extra=[{"type": "PedalInput", "pedal": "Throttle"}, {"type": "Animator", "controller": "button_hint", "enabled": False}]),
        button("Brake", "btn_brake", None, br, (-210, 40), (150, 160), pivot=br, children=[hint()],
               extra=[{"type": "PedalInput", "pedal": "Brake"}, {"type": "Animator", "controller": "button_hint", "enabled": False}]),
        button("Handbrake", "btn_handbrake", None, br, (-380, 250), (120, 90), pivot=br,
               extra=[{"type": "PedalInput", "pedal": "Handbrake"}]),
        # Left hand: the wheel and the arrows (which of them steers is the steering method).
        {"name": "SteeringWheel", "components": [rect(bl, (40, 40), (260, 260), bl), image("steering_wheel"),
                                                  {"type": "SteeringWheel"}]},
        button("SteerLeft", "btn_left", None, bl, (320, 40), (130, 130), pivot=bl, extra=[{"type": "PedalInput", "pedal": "SteerLeft"}]),
        button("SteerRight", "btn_right", None, bl, (470, 40), (130, 130), pivot=bl, extra=[{"type": "PedalInput", "pedal": "SteerRight"}]),
        # Top: pause, truck buttons, the clock, the camera and the steering methods.
        button("PauseBtn", "btn_pause", call("GamePlayPanel_Function", 1), tl, (40, -40), (90, 90), pivot=tl),
        button("HornBtn", "btn_horn", call("GamePlayPanel_Function", 2), tl, (150, -40), (80, 80), pivot=tl),
        button("HazardBtn", "btn_hazard", call("GamePlayPanel_Function", 3), tl, (240, -40), (80, 80), pivot=tl),
        button("LeftIndicatorBtn", "btn_indicator_left", call("GamePlayPanel_Function", 4), tl, (330, -40), (80, 80), pivot=tl),
        button("RightIndicatorBtn", "btn_indicator_right", call("GamePlayPanel_Function", 5), tl, (420, -40), (80, 80), pivot=tl),
        # Second row: the truck's own switches, for the dark levels and the long drives.
        button("HeadlightsBtn", "btn_headlights", truck_call("frontLightsToggle"), tl, (40, -150), (80, 80), pivot=tl),
        button("WiperBtn", "btn_wiper", truck_call("playWiperSound"), tl, (130, -150), (80, 80), pivot=tl),
        button("RadioBtn", "btn_radio", truck_call("playRadioChatter"), tl, (220, -150), (80, 80), pivot=tl),
        {"name": "TimeText", "components": [rect((0.5, 1), (0, -30), (220, 70), (0.5, 1)), text("04:00", 44)]},
        button("Camera", "btn_camera", call("ChangerCamera"), tr, (-40, -40), (100, 100), pivot=tr, children=[hint()],
               extra=[{"type": "Animator", "controller": "button_hint", "enabled": False}]),
        button("SteeringWheelModeBtn", "btn_mode_wheel", call("GamePlayPanel_Function", 6), tr, (-160, -40), (80, 80), pivot=tr),
        button("TiltModeBtn", "btn_mode_tilt", call("GamePlayPanel_Function", 7), tr, (-250, -40), (80, 80), pivot=tr),
        button("ButtonsModeBtn", "btn_mode_buttons", call("GamePlayPanel_Function", 8), tr, (-340, -40), (80, 80), pivot=tr),
        # Gauges: the hook-up bar under the clock and the parking ring in mid screen.
        {"name": "TrailerAttachBar", "active": False,
         "components": [rect((0.5, 1), (0, -120), (400, 36), (0.5, 1)),
                        image("gauge_bar", [0.95, 0.75, 0.1, 1], fillAmount=0, fillMethod="Horizontal", raycastTarget=False)]},
        {"name": "ParkingImage",
         "components": [rect((0.5, 0.5), (0, 120), (140, 140)),
                        image("gauge_ring", [0.2, 0.9, 0.3, 1], fillAmount=0, fillMethod="Radial360", raycastTarget=False, enabled=False)]},
    ]
    return {"name": "GamePlayPanel", "active": False, "components": [rect(stretch=True)], "children": kids}


def build():
    kids = [
        panel("IntroductionPanel", [
            title("Mission briefing"),
            {"name": "BriefingText", "components": [rect((0.5, 0.5), (0, 30), (900, 260)), text("", 28)]},
            button("ContinueBtn", "btn_green", call("introductionPanel_Function", 1), (0.5, 0), (0, 80), (260, 80), caption="Continue"),
        ], active=True, extra=[{"type": "Animator", "controller": "button_hint"}]),
        panel("controlsPanel", [title("Choose your steering")] + row([
            ("SteeringWheelBtn", "btn_mode_wheel", call("ControlsPanel_Function", 1), "Steering wheel"),
            ("TiltBtn", "btn_mode_tilt", call("ControlsPanel_Function", 2), "Tilt"),
            ("ArrowsBtn", "btn_mode_buttons", call("ControlsPanel_Function", 3), "Buttons"),
        ], 0, width=260, height=160), extra=[{"type": "Animator", "controller": "button_hint"}]),
        gameplay_panel(),
        panel("PausePanel", [title("Paused")] + row([
            ("RestartBtn", "btn_restart", call("PausePanel_Function", 1), "Restart"),
            ("ResumeBtn", "btn_green", call("PausePanel_Function", 2), "Resume"),
            ("HomeBtn", "btn_home", call("PausePanel_Function", 3), "Menu"),
        ], 20) + [button("MoreGamesBtn", "btn_more_games", call("PausePanel_Function", 4), (0.5, 0), (0, 80), (260, 70), caption="More games")]),
        panel("levelCompletePanel", [
            title("Mission complete"),
            centered_text("LevelScoreLabel", "Level score", 140, box=(300, 50)),
            centered_text("LevelScore", "0", 90, 36, (300, 50)),
            centered_text("TimeBonusLabel", "Time bonus", 40, box=(300, 50)),
            centered_text("TimeBonus", "0", -10, 36, (300, 50)),
            centered_text("TotalScoreLabel", "Total", -60, box=(300, 50)),
            centered_text("TotalScore", "0", -110, 40, (300, 50)),
        ] + row([
            ("ReplayBtn", "btn_restart", call("LevelCompletePanel_function", 1), "Play again"),
            ("GarageBtn", "btn_garage", call("LevelCompletePanel_function", 2), "Garage"),
            ("MenuBtn", "btn_home", call("LevelCompletePanel_function", 3), "Menu"),
            ("MoreGamesBtn", "btn_more_games", call("LevelCompletePanel_function", 4), "More games"),
        ], -230, width=220, gap=30)),
        panel("rateUsPanel", [
            title("Mission complete"),
            centered_text("Message", "Enjoying the convoy? Rate us five stars!", 40, 30),
        ] + row([
            ("RateBtn", "btn_green", call("RateUsPanel_Function", 1), "Rate now"),
            ("LaterBtn", "btn_grey", call("RateUsPanel_Function", 2), "Later"),
        ], -120)),
        panel("levelFailedPanel", [
            title("Mission failed"),
            centered_text("txt1", "The cargo struck the ground or a guard!", 40, 34, active=False),
            centered_text("txt2", "A mine blew up your truck!", 40, 34, active=False),
            centered_text("txt3", "Time is up!", 40, 34, active=False),
            centered_text("txt4", "You ran over an animal!", 40, 34, active=False),
        ] + row([
            ("RetryBtn", "btn_restart", call("levelFailedPanel_Function", 1), "Retry"),
            ("MenuBtn", "btn_home", call("levelFailedPanel_Function", 2), "Menu"),
        ], -120)),
        panel("loadingPanel", [
            centered_text("LoadingText", "Loading...", 60, 34),
            {"name": "LoadingBar", "components": [rect((0.5, 0.5), (0, -20), (700, 40)), image("slider_bg"),
                                                   {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0, "interactable": False}]},
        ], background=(0, 0, 0, 1)),
        {"name": "infoPanel", "active": False,
         "components": [rect((0.5, 1), (0, -170), (760, 90), (0.5, 1)), image("panel_bg", [0, 0, 0, 0.6]),
                        {"type": "Animator", "controller": "button_hint"}],
         "children": [label("Reverse slowly to the trailer until the hook-up bar fills.", 26, "Message")]},
        {"name": "infoPanel2", "active": False,
         "components": [rect((0.5, 0.5), (0, 0), (760, 300)), image("panel_bg", [0, 0, 0, 0.8])],
         "children": [
             {"name": "Message", "components": [rect((0.5, 1), (0, -30), (700, 140), (0.5, 1)),
                                                text("Trailer attached! Drive carefully and follow the checkpoints to the destination.", 28)]},
             button("OkBtn", "btn_green", call("InfoPanel2_Funciton"), (0.5, 0), (0, 40), (220, 70), pivot=(0.5, 0), caption="OK"),
         ]},
        {"name": "TruckMessagePanel", "active": False,
         "components": [rect((0.5, 1), (0, -170), (760, 90), (0.5, 1)), image("panel_bg", [0.5, 0.05, 0.05, 0.75])],
         "children": [label("Line the truck up with the trailer and reverse straight back.", 26, "Message")]},
        {"name": "FadeImage", "active": False,
         "components": [rect(stretch=True), image("white", [0, 0, 0, 0], raycastTarget=False)]},
    ]
    return {"name": "Canvas",
            "components": [rect(stretch=True), {"type": "Canvas", "referenceResolution": [1280, 720], "matchWidthOrHeight": 0.5},
                           {"type": "MobileButtons"}],
            "children": kids}
