// The executable run as a person or a scheduled task runs it: without a
// display, started while another copy holds the folder, and the
// administrator's command that sets the supervisor password.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/password_supervisor.h"
#include "platform/folder_lock.h"
#include "platform/registry.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

struct Salida {
  int estado = -1;       // exit status; -1 when it had to be stopped
  std::string errores;   // what it wrote to standard error
};

// Runs the program with exactly the environment given, `entrada` on its
// standard input; stops it (by its own pid) after `limite` seconds, a bound
// only for a program that would never end by itself (its status then stays
// -1).
Salida Correr(const std::vector<std::string>& argumentos, const std::map<std::string, std::string>& ambiente,
              const std::string& entrada = "", int limite = 120) {
  int haciaHijo[2];
  int desdeHijo[2];
  if (::pipe(haciaHijo) != 0 || ::pipe(desdeHijo) != 0) return {};
  std::vector<std::string> textos;
  for (const auto& [k, v] : ambiente) textos.push_back(k + "=" + v);
  std::vector<char*> envp;
  for (auto& t : textos) envp.push_back(t.data());
  envp.push_back(nullptr);
  std::vector<std::string> args{VORNWIN_EJECUTABLE};
  args.insert(args.end(), argumentos.begin(), argumentos.end());
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  const auto inicio = std::chrono::steady_clock::now();
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ::dup2(haciaHijo[0], STDIN_FILENO);
    ::dup2(desdeHijo[1], STDERR_FILENO);
    const int nulo = ::open("/dev/null", O_WRONLY);
    ::dup2(nulo, STDOUT_FILENO);
    ::close(haciaHijo[1]);
    ::close(desdeHijo[0]);
    ::execve(argv[0], argv.data(), envp.data());
    ::_exit(127);
  }
  ::close(haciaHijo[0]);
  ::close(desdeHijo[1]);
  if (!entrada.empty()) (void)!::write(haciaHijo[1], entrada.data(), entrada.size());
  ::close(haciaHijo[1]);

  Salida s;
  char buffer[4096];
  int estado = 0;
  for (;;) {
    pollfd p{desdeHijo[0], POLLIN, 0};
    if (::poll(&p, 1, 50) > 0) {
      const ssize_t n = ::read(desdeHijo[0], buffer, sizeof buffer);
      if (n > 0) s.errores.append(buffer, static_cast<size_t>(n));
    }
    if (::waitpid(hijo, &estado, WNOHANG) == hijo) break;
    if (std::chrono::steady_clock::now() - inicio > std::chrono::seconds(limite)) {
      ::kill(hijo, SIGKILL);
      ::waitpid(hijo, &estado, 0);
      ::close(desdeHijo[0]);
      return s;
    }
  }
  while (true) {
    const ssize_t n = ::read(desdeHijo[0], buffer, sizeof buffer);
    if (n <= 0) break;
    s.errores.append(buffer, static_cast<size_t>(n));
  }
  ::close(desdeHijo[0]);
  s.estado = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
  return s;
}

TEST(Ejecutable, without_a_display_it_says_so_in_one_line_and_ends_with_status_1) {
  CarpetaTemporal t;
  const auto carpeta = t.Ruta() / "VornWin";
  for (const std::map<std::string, std::string>& ambiente :
       {std::map<std::string, std::string>{{"VORNWIN_HOME", carpeta.string()}, {"HOME", t.Ruta().string()}},
        // A display that is named but not there.
        std::map<std::string, std::string>{
            {"VORNWIN_HOME", carpeta.string()}, {"HOME", t.Ruta().string()}, {"DISPLAY", ":97"}}}) {
    const Salida s = Correr({}, ambiente);
    EXPECT_EQ(s.estado, 1);
    EXPECT_EQ(s.errores,
              "VornWin necesita una sesi\xC3\xB3n gr\xC3\xA1" "fica (no hay pantalla). Sin pantalla solo puede "
              "comunicar: QT_QPA_PLATFORM=offscreen vornwin /SOLOHACER=6\n");
    EXPECT_FALSE(std::filesystem::exists(carpeta));
  }
}

// A scheduled "vornwin /SOLOHACER=6" while another copy holds the folder
// never waits for an answer: it writes why to the trace log and ends with a
// non-zero status, so scheduled runs do not pile up.
TEST(Ejecutable, an_unattended_start_beside_a_copy_that_runs_alone_ends_at_once) {
  CarpetaTemporal t;
  ReemplazarArchivo(t.Ruta() / "VornWin.ini", "[Autom\xE1tico]\r\nSimpleEXE: 1\r\n\r\n[Idioma]\r\nSP\r\n\r\n");
  auto otraCopia = CerrojoCarpeta::Tomar(t.Ruta());
  ASSERT_TRUE(otraCopia.Sola());
  const Salida s = Correr({"/SOLOHACER=6"}, {{"VORNWIN_HOME", t.Ruta().string()},
                                             {"HOME", t.Ruta().string()},
                                             {"XDG_RUNTIME_DIR", t.Ruta().string()},
                                             {"QT_QPA_PLATFORM", "offscreen"}});
  // Ended by itself: a start that waited for an answer would have been
  // stopped at the bound, with no status of its own.
  EXPECT_EQ(s.estado, 1) << s.errores;
  const std::string trace = LeerArchivo(t.Ruta() / "Trace.Txt").value_or("");
  EXPECT_NE(trace.find(": No inicia: Ya existe una copia de VornWin corriendo"), std::string::npos) << trace;
}

TEST(Ejecutable, the_administrator_sets_the_supervisor_password_from_a_shell) {
  CarpetaTemporal t;
  const std::map<std::string, std::string> ambiente{{"XDG_CONFIG_HOME", t.Ruta().string()},
                                                    {"HOME", t.Ruta().string()}};
  const auto almacen = t.Ruta() / "VornWin" / "registry.ini";

  Salida s = Correr({"--clave-supervisor"}, ambiente, "Nueva clave\notra\n");
  EXPECT_EQ(s.estado, 1);
  EXPECT_FALSE(std::filesystem::exists(almacen));

  s = Correr({"--clave-supervisor"}, ambiente, "Nueva clave\nNueva clave\n");
  EXPECT_EQ(s.estado, 0) << s.errores;
  const std::string contenido = LeerArchivo(almacen).value_or("");
  EXPECT_NE(contenido.find("ClaveSupervisor=$argon2id$"), std::string::npos) << contenido;
  EXPECT_EQ(contenido.find("Nueva"), std::string::npos);
  struct stat st {};
  ASSERT_EQ(::stat(almacen.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  RegistroArchivo registro(almacen);
  EXPECT_TRUE(ClaveSupervisorCorrecta(registro, "nueva clave"));
  EXPECT_FALSE(ClaveSupervisorCorrecta(registro, "KWIDRA"));
}

}  // namespace
}  // namespace vw
