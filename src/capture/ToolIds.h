#pragma once
// The ids of the tools of the main window's and the view window's menus and toolbars, as the
// layout files name them. Code names a tool through these constants, so a misspelt id fails to
// compile instead of addressing no tool.
namespace tool {
// The camera menu (it pops up over the explorer).
inline constexpr char Camera[] = "ID_Camera";
// File.
inline constexpr char FileNew[] = "ID_FileNew";
inline constexpr char FileOpen[] = "ID_FileOpen";
inline constexpr char FileSave[] = "ID_FileSave";
inline constexpr char FileSaveAs[] = "ID_FileSaveAs";
inline constexpr char FileExit[] = "ID_FileExit";
// View.
inline constexpr char ViewList[] = "ID_ViewList";
inline constexpr char View1Camera[] = "ID_View1Camera";
inline constexpr char View4Cameras[] = "ID_View4Cameras";
inline constexpr char View9Cameras[] = "ID_View9Cameras";
inline constexpr char View16Cameras[] = "ID_View16Cameras";
inline constexpr char ViewRefresh[] = "ID_ViewRefresh";
inline constexpr char ViewToolbar[] = "ID_ViewToolbar";
inline constexpr char ViewStatusBar[] = "ID_ViewStatusBar";
inline constexpr char ViewColumns[] = "ID_ViewColumns";
// Camera.
inline constexpr char CameraAddCamera[] = "ID_CameraAddCamera";
inline constexpr char CameraEnable[] = "ID_CameraEnable";
inline constexpr char CameraDelete[] = "ID_CameraDelete";
inline constexpr char CameraProperty[] = "ID_CameraProperty";
inline constexpr char CameraCaptureFrameSingleFrame[] = "ID_CameraCaptureFrameSingleFrame";
inline constexpr char CameraCaptureVideoStart[] = "ID_CameraCaptureVideoStart";
inline constexpr char CameraCaptureVideoPause[] = "ID_CameraCaptureVideoPause";
inline constexpr char CameraCaptureVideoStop[] = "ID_CameraCaptureVideoStop";
inline constexpr char EnableMotion[] = "ID_EnableMotion";
inline constexpr char Trigger1OFF[] = "ID_Trigger1OFF";
inline constexpr char Trigger2OFF[] = "ID_Trigger2OFF";
// Tools and Help.
inline constexpr char ToolsOptions[] = "ID_ToolsOptions";
inline constexpr char HelpContents[] = "ID_HelpContents";
inline constexpr char HelpAbout[] = "ID_HelpAbout";
// The view window's own.
inline constexpr char NextPage[] = "ID_NextPage";
inline constexpr char PreviousPage[] = "ID_PreviousPage";
inline constexpr char Mirror[] = "ID_Mirror";
inline constexpr char CW[] = "ID_CW";
inline constexpr char CCW[] = "ID_CCW";
inline constexpr char CameraFullScreen[] = "ID_CameraFullScreen";  // the camera pop-up menu
}  // namespace tool
