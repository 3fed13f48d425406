// The game in a window on a machine without a sound device, run as a player would: it says
// once that it plays without sound, and the sound libraries underneath say nothing.
#include <array>
#include <cstdio>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <unistd.h>

namespace
{
TEST(NoSoundApp, SaysOneLineAndTheSoundLibrariesNone)
{
    const auto dir =
        std::filesystem::temp_directory_path() / ("gravemaw-no-sound-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    // ALSA with no configuration has no device at all, whatever the machine has plugged in; the
    // dummy video driver is a window nobody sees, accepted because it is asked for by name.
    const std::string command = "ALSA_CONFIG_PATH=/nonexistent SDL_AUDIODRIVER=alsa SDL_VIDEODRIVER=dummy " +
                                std::string(GRAVEMAW_BINARY_DIR) + "/src/gravemaw --frames 3 --data-dir " +
                                dir.string() + " 2>&1";
    std::string output;
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::array<char, 4096> buffer{};
    for (std::size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;)
        output.append(buffer.data(), n);
    const int status = ::pclose(pipe);
    std::filesystem::remove_all(dir);

    EXPECT_EQ(status, 0) << output;
    int sound = 0;
    std::size_t start = 0;
    for (std::size_t end; (end = output.find('\n', start)) != std::string::npos; start = end + 1)
    {
        const std::string line = output.substr(start, end - start);
        if (line.find("Playing without sound") != std::string::npos)
            ++sound;
        EXPECT_EQ(line.find("ALSA lib"), std::string::npos) << line;
        EXPECT_NE(line.find("] ["), std::string::npos) << "only the game's own log lines: " << line;
    }
    EXPECT_EQ(sound, 1) << output;
}
} // namespace
