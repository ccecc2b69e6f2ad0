// The executable's own resources: the icon group, the version block and the manifest.

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

namespace corvane::host {
namespace {

std::wstring DeskExecutable() {
  wchar_t path[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, length);
  return folder.substr(0, folder.find_last_of(L'\\') + 1) + L"corvane_desk.exe";
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Loaded only as a data file and image resource, so resources are read without running the
    // executable's code; a failed ASSERT_NE in SetUp stops the test before its body.
    module_ = LoadLibraryExW(DeskExecutable().c_str(), nullptr,
                             LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module_, nullptr);
  }
  void TearDown() override { FreeLibrary(module_); }

  std::string Resource(LPCWSTR type, LPCWSTR name) {
    HRSRC found = FindResourceW(module_, name, type);
    // A missing resource gives an empty string, which the size and content checks then report.
    if (!found) return {};
    const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module_, found)));
    // Copies exactly SizeofResource bytes, so zero bytes inside, as in the icon group, are kept.
    return std::string(bytes, SizeofResource(module_, found));
  }

  HMODULE module_ = nullptr;
};

TEST_F(ResourcesTest, IconGroup101HoldsOne256PixelPngImage) {
  const std::string group = Resource(RT_GROUP_ICON, MAKEINTRESOURCEW(101));
  // A six-byte group header plus one fourteen-byte directory entry: the size of a group holding
  // one image.
  ASSERT_EQ(group.size(), 20u);
  // Reads the little-endian 16-bit value starting at byte offset `at`.
  const auto word = [&](std::size_t at) {
    return static_cast<unsigned>(static_cast<unsigned char>(group[at]) |
                                 static_cast<unsigned char>(group[at + 1]) << 8);
  };
  EXPECT_EQ(word(2), 1u) << "icon";
  EXPECT_EQ(word(4), 1u) << "one image";
  // In an icon directory entry, a width or height byte of 0 stands for 256 pixels.
  EXPECT_EQ(group[6], 0) << "width 256";
  EXPECT_EQ(group[7], 0) << "height 256";
  EXPECT_EQ(word(12), 32u) << "bits per pixel";

  // word(18) is the entry's id of the RT_ICON resource holding the image, and word(14) | word(16)
  // << 16 is its 32-bit byte count.
  const std::string image = Resource(RT_ICON, MAKEINTRESOURCEW(word(18)));
  EXPECT_EQ(image.size(), word(14) | word(16) << 16);
  // The image must start with the eight-byte PNG signature.
  EXPECT_EQ(image.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  EXPECT_NE(LoadImageW(module_, MAKEINTRESOURCEW(101), IMAGE_ICON, 256, 256, 0), nullptr);
}

TEST_F(ResourcesTest, VersionBlockCarriesTheProjectVersion) {
  const std::wstring path = DeskExecutable();
  const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
  ASSERT_GT(size, 0u);
  std::vector<char> block(size);
  ASSERT_TRUE(GetFileVersionInfoW(path.c_str(), 0, size, block.data()));

  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0x00080001u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0x00080001u);
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileFlags, 0u);

  // Each key is read from the 040904e4 string table and checked under its own trace, so one bad
  // entry does not hide the others.
  const std::pair<const wchar_t*, const wchar_t*> texts[] = {
      {L"FileVersion", L"1.0.8+1"},          {L"ProductVersion", L"1.0.8+1"},
      {L"FileDescription", L"corvane_desk"}, {L"InternalName", L"corvane_desk"},
      {L"ProductName", L"corvane_desk"},     {L"OriginalFilename", L"corvane_desk.exe"}};
  for (const auto& [key, expected] : texts) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(key)));
    wchar_t* value = nullptr;
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904e4\\") + key;
    ASSERT_TRUE(
        VerQueryValueW(block.data(), query.c_str(), reinterpret_cast<void**>(&value), &length));
    EXPECT_EQ(std::wstring(value), expected);
  }
}

TEST_F(ResourcesTest, ManifestRunsAsInvokerPerMonitorAwareOnWindows10) {
  const std::string manifest = Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1));
  // Each fragment is searched for as plain text anywhere in the manifest, so its exact spelling
  // matters but its position does not.
  for (const char* part : {"level=\"asInvoker\"", "uiAccess=\"false\"", ">PerMonitorV2<",
                           "<supportedOS Id=\"{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}\"/>"}) {
    EXPECT_NE(manifest.find(part), std::string::npos) << part;
  }
}

}  // namespace
}  // namespace corvane::host
