/*
 * Checks that the video module loads from beside the program, once for all callers, and that a
 * module that cannot be loaded logs one error and opens nothing.
 */
#include "engine/video/VideoModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::VideoModule;

TEST(VideoModuleTest, TheModuleBesideTheProgramLoadsAndOpensVideos) {
  const VideoModule& module = VideoModule::BesideProgram();
  ASSERT_TRUE(module.IsLoaded()) << "the build puts " << VideoModule::kFileName << " beside every program";
  EXPECT_EQ(&module, &VideoModule::BesideProgram()) << "loaded once";
  std::string failure;
  // Failure is a null result, with the reason written to the string passed in.
  EXPECT_EQ(module.Open("/no/such/clip.mp4", failure), nullptr);
  EXPECT_NE(failure.find("could not be opened"), std::string::npos) << failure;
}

TEST(VideoModuleTest, AModuleThatCannotBeLoadedIsOneErrorLineAndOpensNothing) {
  testing_support::TempFolder folder;
  const std::filesystem::path notALibrary = folder.Path() / VideoModule::kFileName;
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // module tries to load it.
  std::ofstream(notALibrary) << "not a library";
  for (const std::filesystem::path& path : {folder.Path() / "missing" / VideoModule::kFileName, notALibrary}) {
    SCOPED_TRACE(path.string());
    // A new recorder for each path, so the count of one below applies to that path alone.
    testing_support::LogRecorder log;
    const VideoModule module(path);
    EXPECT_FALSE(module.IsLoaded());
    EXPECT_EQ(log.Count(engine::LogType::Error, "The video module '" + path.string() + "' could not be loaded ("), 1);
    std::string failure;
    EXPECT_EQ(module.Open("clip.mp4", failure), nullptr);
    EXPECT_EQ(failure, "the video module is not loaded");
  }
}

}  // namespace
