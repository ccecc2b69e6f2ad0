#pragma once
// Names under which the plug-ins publish the platform services, with the interface type each
// name carries (the engine's registry is type-erased; these pairs keep it honest).

namespace corvane::platform::services {

inline constexpr const char* kDocumentDatabase = "cloud_firestore.DocumentDatabase";
inline constexpr const char* kAuthentication = "firebase_auth.Authentication";
inline constexpr const char* kCloudApp = "firebase_core.CloudApp";
inline constexpr const char* kObjectStorage = "firebase_storage.ObjectStorage";
inline constexpr const char* kDesktopServices = "url_launcher.DesktopServices";
inline constexpr const char* kFilePicker = "url_launcher.FilePicker";
inline constexpr const char* kOAuthWindow = "desktop_webview_auth.OAuthWindow";
inline constexpr const char* kPrinting = "printing.Printing";
// Published instead of the database and the accounts when their file cannot open.
inline constexpr const char* kStoreOpenFailure = "cloud_firestore.StoreOpenFailure";

}  // namespace corvane::platform::services
