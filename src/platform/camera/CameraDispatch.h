#pragma once
// Dispatch ids of the camera control's operations and properties. Code calls the control's
// members by name; the ids identify an operation where a number is wanted (logs, tables).
namespace camera::dispid {

// Calls.
constexpr int Connect = 1;
constexpr int Disconnect = 2;
constexpr int StartRecording = 29;
constexpr int StopRecording = 30;
constexpr int Reboot = 34;
constexpr int FactoryReset = 35;
constexpr int Login = 37;
constexpr int SearchCameras = 100;
constexpr int SetParameter = 119;
constexpr int SetImageAdjustment = 120;
constexpr int CommitSettings = 121;  // no id of its own in the control's type library; this one is free
constexpr int CaptureToFile = 122;
constexpr int GetUser = 133;
constexpr int DeleteUser = 134;
constexpr int AddUser = 135;
constexpr int SetDeviceTime = 137;  // likewise free
constexpr int PrepareMail = 173;
constexpr int SendMail = 174;

// Reads and functions.
constexpr int DataActivity = 10;
constexpr int LoginAccepted = 16;
constexpr int PrepareUpgrade = 36;
constexpr int ControlVersion = 40;
constexpr int FoundCount = 101;
constexpr int HWVersion = 103;
constexpr int ROMVersion = 104;
constexpr int IPAddress = 106;
constexpr int UpTime = 107;
constexpr int ServerModel = 108;
constexpr int ServerName = 109;
constexpr int Location = 110;
constexpr int ServerStatus = 111;
constexpr int Protocol = 112;
constexpr int SubnetMask = 114;
constexpr int DefaultGateway = 115;
constexpr int MACAddress = 117;
constexpr int GetNumericParameter = 118;
constexpr int GetParameter = 127;
constexpr int AuthState = 128;
constexpr int CameraLogin = 129;
constexpr int SetNetworkAddress = 130;
constexpr int GetDeviceTime = 131;
constexpr int UserCount = 132;
constexpr int FWVersion = 136;
constexpr int ViewState = 138;
constexpr int ProbeHost = 139;
constexpr int RecordActive = 145;
constexpr int BroadcastLogin = 154;
constexpr int BroadcastState = 155;

// Properties (set; some also read).
constexpr int RemoteHost = 11;
constexpr int ConnectMode = 13;
constexpr int RotateAngle = 15;
constexpr int TriggerOutput1 = 27;
constexpr int TriggerOutput2 = 28;
constexpr int RecordFileName = 31;
constexpr int ViewWidth = 32;
constexpr int ViewHeight = 33;
constexpr int TargetMAC = 39;
constexpr int FoundIndex = 116;
constexpr int AccessCredential = 123;
constexpr int AccessOption = 124;
constexpr int AccessUser = 125;
constexpr int AccessPassword = 126;
constexpr int Mirror = 141;
constexpr int NotifyWindow = 142;
constexpr int NotifyId = 143;
constexpr int NotifyOption = 144;
constexpr int RecordKBytes = 147;
constexpr int DisplayDateMode = 148;
constexpr int MotionMode = 149;
constexpr int MotionSensitivity = 150;
constexpr int SnapshotFile = 152;
constexpr int LoginMode = 156;
constexpr int ProxyFlag = 158;
constexpr int ProxyHost = 159;
constexpr int ProxyPort = 160;

// Mailer properties of the same control class.
constexpr int MailAccount = 164;
constexpr int MailPassword = 165;
constexpr int MailServer = 166;
constexpr int MailTo = 167;
constexpr int MailFrom = 168;
constexpr int MailSubject = 169;
constexpr int MailText = 170;
constexpr int AttachmentCount = 171;
constexpr int Attachment = 172;

}  // namespace camera::dispid
