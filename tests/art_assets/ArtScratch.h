// A scratch art folder for one test: write sources into it, run the art tool on it.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

class ArtScratch {
 public:
  ArtScratch() {
    std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) + "_" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& ch : name)
      if (ch == '/') ch = '_';
    // The process id keeps two test runs on one machine (two checkouts) out of each other's way.
    dir_ = std::filesystem::temp_directory_path() / ("crumbtrail_art_" + std::to_string(::getpid()) + "_" + name);
    std::filesystem::remove_all(dir_);
  }
  ~ArtScratch() { std::filesystem::remove_all(dir_); }
  ArtScratch(const ArtScratch&) = delete;
  ArtScratch& operator=(const ArtScratch&) = delete;

  void Write(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((dir_ / name).parent_path());
    std::ofstream(dir_ / name) << text;
  }

  // Runs "art_tool.py <command>" on the scratch folder; returns its exit status, fills what it printed.
  int Run(const std::string& command, std::string& output) const {
    const std::string line = "python3 \"" + Tool().string() + "\" " + command + " --art \"" + Art().string() + "\" --out \"" +
                             Out().string() + "\" --svg-dir \"" + (dir_ / "svg").string() + "\" 2>&1";
    FILE* pipe = popen(line.c_str(), "r");
    if (!pipe) return -1;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) output += buffer;
    return pclose(pipe);
  }

  std::filesystem::path Art() const { return dir_ / "Art"; }
  std::filesystem::path Out() const { return dir_ / "out"; }

 private:
  static std::filesystem::path Tool() {
    return std::filesystem::path(__FILE__).parent_path().parent_path().parent_path() / "tools" / "art" / "art_tool.py";
  }
  std::filesystem::path dir_;
};
