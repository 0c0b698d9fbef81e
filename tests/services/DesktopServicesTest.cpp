// The device services against the desktop's real ones: the notification daemon (dunst on a
// private D-Bus session), the X11 clipboard read back by xclip, and the URL opener found on
// PATH. Each test skips, saying what is missing, outside the environment it needs; CTest runs
// them again under xvfb-run and dbus-run-session (see CMakeLists.txt).
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/clock/Clock.h"
#include "platform/core/Engine.h"
#include "platform/device/Desktop.h"
#include "platform/notify/Notifications.h"
#include "platform/input/Input.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/WidgetBuilder.h"
#include "platform/window/Window.h"
#include "services/LocalNotifications.h"
#include "services/LinkRecorder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& tool) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((fs::path(dir) / tool).c_str(), X_OK) == 0) return true;
  return false;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

fs::path ScratchDir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("beamtown-" + name + "-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

/// A child process started from `argv` with its output in `out` (when given).
pid_t Spawn(const std::vector<std::string>& argv, const fs::path& out = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const std::string target = out.empty() ? "/dev/null" : out.string();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

/// Waits for `pid` to end, calling `pump` meanwhile; its exit code, or -1 after `seconds`.
int WaitFor(pid_t pid, double seconds, const std::function<void()>& pump = {}) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (pump) pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return -1;
}

/// Runs a tool to its end; its output.
std::string RunTool(const std::vector<std::string>& argv, const fs::path& scratch) {
  const fs::path out = scratch / "out.txt";
  const pid_t pid = Spawn(argv, out);
  if (pid < 0 || WaitFor(pid, 10.0) != 0) return "";
  return ReadFile(out);
}

// The scheduled notification reaches the daemon: libnotify shows it and dunst keeps it in its
// history once it is closed.
TEST(LiveDesktop, NotificationDaemonReceivesTheScheduledNotification) {
  const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus || !std::getenv("DISPLAY")) GTEST_SKIP() << "needs a D-Bus session and a display (dbus-run-session, xvfb-run)";
  if (!OnPath("dunst") || !OnPath("dunstctl")) GTEST_SKIP() << "dunst is not installed (scripts/setup.sh installs it)";
  const fs::path scratch = ScratchDir("notify");
  const pid_t daemon = Spawn({"dunst"});
  ASSERT_GT(daemon, 0);
  // The daemon is up once it answers on the bus.
  bool answering = false;
  for (int i = 0; i < 200 && !answering; ++i) {
    answering = RunTool({"dunstctl", "is-paused"}, scratch).find("false") != std::string::npos;
    if (!answering) std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  ASSERT_TRUE(answering) << "dunst did not answer on the session bus";

  bt::Clock::SetUtcOffset(0);
  bt::Clock::SetNow(*bt::DateTime::FromParts(2026, 3, 1, 12, 0, 0, bt::DateTimeKind::Local));
  {
    bt::Engine engine;
    bt::Notifications& notifications = engine.Service<bt::Notifications>();
    notifications.UseFile((scratch / "notifications.json").string());
    Ravelin::Utils::LocalNotifications& local = Ravelin::Utils::LocalNotifications::Instance();
    local.Use(&notifications);
    local.CancelAll();
    local.InitDefaultChannel();
    local.Send("Beamtown live check", "The town is waiting for your saucer", 60.0);
    notifications.DeliverDue(bt::Clock::Now().AddSeconds(61));
    local.Use(nullptr);
    EXPECT_EQ(notifications.DeliveredCount(), 1);
    EXPECT_TRUE(notifications.Scheduled().empty());
  }
  bt::Clock::UseSystemClock();
  bt::Clock::SetUtcOffset(std::nullopt);

  RunTool({"dunstctl", "close-all"}, scratch);
  std::string history;
  for (int i = 0; i < 100 && history.find("Beamtown live check") == std::string::npos; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    history = RunTool({"dunstctl", "history"}, scratch);
  }
  EXPECT_NE(history.find("Beamtown live check"), std::string::npos) << history;
  EXPECT_NE(history.find("The town is waiting for your saucer"), std::string::npos) << history;
  EXPECT_NE(history.find("game_channel_id"), std::string::npos) << "the channel travels as the category";
  kill(daemon, SIGTERM);
  WaitFor(daemon, 5.0);
  fs::remove_all(scratch);
}

// What is shared sits on the X11 clipboard for other programs; the window keeps serving it
// while its events are pumped.
TEST(LiveDesktop, SharedTextIsOnTheClipboard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run)";
  if (!OnPath("xclip")) GTEST_SKIP() << "xclip is not installed (scripts/setup.sh installs it)";
  bt::Engine engine;
  bt::Window& window = engine.Service<bt::Window>();
  std::string error;
  ASSERT_TRUE(window.Open({"Beamtown clipboard", 320, 240, false, false, false}, &error)) << error;
  const std::string shared = "Fly with me \n https://store.beamtown.invalid/app/beamtown";
  ASSERT_TRUE(bt::CopyToClipboard(shared));
  const fs::path scratch = ScratchDir("clipboard");
  const pid_t reader = Spawn({"xclip", "-o", "-selection", "clipboard"}, scratch / "clip.txt");
  ASSERT_GT(reader, 0);
  EXPECT_EQ(WaitFor(reader, 10.0, [&] { window.OnInput(); }), 0);
  EXPECT_EQ(ReadFile(scratch / "clip.txt"), shared);
  window.Close();
  fs::remove_all(scratch);
}

// Text typed into the window goes to the focused input field (the player's name): Backspace
// edits it, Return ends the edit, and the letters are not game keys meanwhile.
TEST(LiveDesktop, TypedTextReachesTheFocusedField) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display (xvfb-run)";
  if (!OnPath("xdotool")) GTEST_SKIP() << "xdotool is not installed (scripts/setup.sh installs it)";
  bt::Engine engine;
  bt::Window& window = engine.Service<bt::Window>();
  std::string error;
  ASSERT_TRUE(window.Open({"Beamtown typing", 320, 240, false, false, false}, &error)) << error;
  bt::WidgetBuilder w(engine.GetScene());
  bt::UIImage* box = w.AddImage(w.AddCanvas("c", 0), "Field", {0.5f, 0.5f}, {0, 0}, {400, 100}, "");
  auto* field = box->GetEntity().AddBehaviour<bt::InputField>();
  engine.RunFrames(1);
  field->Focus();
  std::string ended;
  field->OnEndEdit.AddListener(&ended, [&](const std::string& text) { ended = text; });
  const fs::path scratch = ScratchDir("typing");
  // The pointer over the window gives it the keyboard (no window manager on the display).
  const pid_t typist = Spawn({"sh", "-c",
                              "xdotool mousemove 320 240 && sleep 0.2 && xdotool type --delay 30 '7saucerlyxp' && "
                              "xdotool key BackSpace BackSpace Return"});
  ASSERT_GT(typist, 0);
  EXPECT_EQ(WaitFor(typist, 20.0, [&] { window.OnInput(); }), 0);
  for (int i = 0; i < 20 && ended.empty(); ++i) {
    window.OnInput();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(ended, "7saucerly");
  EXPECT_FALSE(field->IsFocused());
  engine.RunFrames(1);
  EXPECT_FALSE(engine.Service<bt::Input>().GetKey(bt::Key::P)) << "typing a p does not pause";
  window.Close();
  fs::remove_all(scratch);
}

// Links go to the desktop's URL opener (xdg-open, found on PATH; here a recorder): http and
// https only, anything else is refused before it reaches the opener.
TEST(LiveDesktop, OnlyWebLinksReachTheUrlOpener) {
  LinkRecorder opener;
  struct Case {
    const char* link;
    bool opens;
  } cases[] = {{"https://store.beamtown.invalid/app/beamtown", true},
               {"http://store.beamtown.invalid/app", true},
               {"file:///etc/passwd", false},
               {"javascript:alert(1)", false},
               {" https://store.beamtown.invalid/app", false},
               {"", false}};
  std::string expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    EXPECT_EQ(bt::OpenWebLink(c.link), c.opens);
    if (c.opens) expected += std::string(c.link) + "\n";
    EXPECT_EQ(opener.WaitFor(expected), expected);
  }
}

}  // namespace
