#pragma once
// The pictures the toolkit compiles in (link tavio_builtin_art), as Qt
// resource paths.

namespace tavio::builtin_art {

// The skinned host's caption buttons, 705 x 20 (top 19 rows used): normal,
// hover and pressed frames side by side for close (39 wide, x 0, 39, 78), then
// maximise 117, restore 201, minimise 285, menu 369, skin 453, settings 537,
// help 621 (28 wide, frames 28 apart).
inline constexpr char kHostCaptionButtons[] = ":/builtin/caption_host.png";

// The dialog frame's caption buttons, 729 x 20: the same three frames, each
// followed by a clear column: close 0, 40, 80 (39 wide), maximise 120, 149,
// 178, restore 207, minimise 294, menu 381, skin 468, help 555, settings 642
// (28 wide, frames 29 apart).
inline constexpr char kFrameCaptionButtons[] = ":/builtin/caption_frame.png";

// The notice box's 40 x 40 icons in one 200 x 40 strip: error, warning,
// question, information, success at x 0, 40, 80, 120, 160.
inline constexpr char kNoticeIcons[] = ":/builtin/notice_icons.png";

// The question box's 40 x 40 pictures.
inline constexpr char kQuestionError[] = ":/builtin/question_error.png";
inline constexpr char kQuestionQuestion[] = ":/builtin/question_question.png";
inline constexpr char kQuestionWarning[] = ":/builtin/question_warning.png";
inline constexpr char kQuestionInformation[] = ":/builtin/question_information.png";
inline constexpr char kQuestionSuccess[] = ":/builtin/question_success.png";

// The popup menu's check mark, 32 x 16 (dark at x 0, white at x 16 for the
// hovered item), and submenu arrow, 10 x 9 (dark at x 0, white at x 5).
inline constexpr char kMenuCheck[] = ":/builtin/menu_check.png";
inline constexpr char kMenuArrow[] = ":/builtin/menu_arrow.png";

}  // namespace tavio::builtin_art
