// The codes the scene sets on each in-level panel's buttons, one list per panel handler. A code
// outside its panel's list is ignored.
#pragma once

namespace button_codes {

enum GamePlay { kPause = 1, kHorn, kHazardLights, kLeftIndicator, kRightIndicator, kWheelSteering, kTiltSteering,
                kButtonSteering };
enum Pause { kRestart = 1, kResume, kHome, kPausePromotion };
enum Controls { kChooseWheel = 1, kChooseTilt, kChooseButtons };
enum Introduction { kIntroductionNext = 1 };
enum LevelComplete { kPlayAgain = 1, kToGarage, kToMenu, kCompletePromotion };
enum LevelFailed { kRetry = 1, kFailedToMenu };
enum RateUs { kRate = 1, kNotNow };

}  // namespace button_codes
