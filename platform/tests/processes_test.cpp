// Dependent programs run through the system's shell: the command line as
// written, the exit status read back, and none of the program's open
// descriptors handed to the child.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/processes.h"
#include "platform/testing/entorno_prueba.h"
#include "platform/text_file.h"

namespace vw {
namespace {

// How long a test lets a short command run before it takes it as never
// ending: a bound for a failure, never a pace.
constexpr auto kSinTerminar = std::chrono::seconds(60);

// Waits (bounded) for the process to end and returns its state.
EstadoProceso Terminar(Procesos& p, int64_t id) {
  EstadoProceso e;
  const auto limite = std::chrono::steady_clock::now() + kSinTerminar;
  while (std::chrono::steady_clock::now() < limite) {
    e = p.Estado(id);
    if (!e.corriendo) return e;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ADD_FAILURE() << "the process did not end";
  return e;
}

TEST(ProcesosSistema, the_command_line_runs_through_the_shell_in_the_working_folder) {
  CarpetaTemporal carpeta;
  const auto antes = std::filesystem::current_path();
  std::filesystem::current_path(carpeta.Ruta());
  ProcesosSistema p;
  const Lanzamiento l = p.Lanzar("echo hola > salida.txt; exit 3");
  std::filesystem::current_path(antes);
  ASSERT_TRUE(l.ok) << l.motivo;
  const EstadoProceso e = Terminar(p, l.id);
  EXPECT_EQ(e.codigo, 3);
  EXPECT_TRUE(std::filesystem::exists(carpeta.Ruta() / "salida.txt"));
}

TEST(ProcesosSistema, a_program_that_does_not_exist_ends_with_the_shells_not_found_status) {
  ProcesosSistema p;
  const Lanzamiento l = p.Lanzar("/no/existe/programa argumento");
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(Terminar(p, l.id).codigo, kCodigoNoEncontrado);
}

TEST(ProcesosSistema, a_running_program_is_running_until_it_ends) {
  // It runs until the test lets it end, however slow the machine.
  CarpetaTemporal carpeta;
  const auto fin = carpeta.Ruta() / "fin";
  ProcesosSistema p;
  const Lanzamiento l = p.Lanzar("while [ ! -e '" + fin.string() + "' ]; do sleep 0.01; done");
  ASSERT_TRUE(l.ok);
  EXPECT_TRUE(p.Estado(l.id).corriendo);
  ASSERT_TRUE(ReemplazarArchivo(fin, ""));
  EXPECT_EQ(Terminar(p, l.id).codigo, 0);
  // Asked again after its end: no longer a child, never "running".
  EXPECT_FALSE(p.Estado(l.id).corriendo);
}

TEST(ProcesosSistema, the_child_gets_no_descriptor_of_the_program_beyond_the_standard_three) {
  CarpetaTemporal carpeta;
  const int fd = ::open((carpeta.Ruta() / "cerrojo").c_str(), O_RDWR | O_CREAT, 0600);  // no O_CLOEXEC
  ASSERT_GE(fd, 0);
  const int alto = ::dup2(fd, 57);
  ASSERT_EQ(alto, 57);
  ProcesosSistema p;
  const Lanzamiento l = p.Lanzar("test -e /proc/$$/fd/57 && exit 9; exit 0");
  ::close(fd);
  ::close(alto);
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(Terminar(p, l.id).codigo, 0);
}

TEST(ProcesosSistema, an_argument_vector_reaches_the_program_word_for_word_without_a_shell) {
  ProcesosSistema p;
  // Were a shell reading it, ";" would end the first command and "exit 7"
  // would run.
  Lanzamiento l = p.LanzarArgumentos({"test", "a;exit 7", "=", "a;exit 7"});
  ASSERT_TRUE(l.ok) << l.motivo;
  EXPECT_EQ(Terminar(p, l.id).codigo, 0);
  l = p.LanzarArgumentos({"false"});
  ASSERT_TRUE(l.ok);
  EXPECT_EQ(Terminar(p, l.id).codigo, 1);
  l = p.LanzarArgumentos({"/no/existe/programa", "x"});
  EXPECT_FALSE(l.ok) << "a missing program is said at the start";
  EXPECT_FALSE(l.motivo.empty());
}

TEST(ProcesosSistema, a_program_s_output_is_read_as_it_comes_and_to_its_end) {
  ProcesosSistema p;
  const Lanzamiento l = p.LanzarConSalida({"sh", "-c", "echo uno; echo dos >&2; sleep 0.2; echo tres; exit 2"});
  ASSERT_TRUE(l.ok) << l.motivo;
  std::string salida;
  EstadoProceso e{true, -1};
  const auto limite = std::chrono::steady_clock::now() + kSinTerminar;
  while (e.corriendo && std::chrono::steady_clock::now() < limite) {
    salida += p.Salida(l.id);
    e = p.Estado(l.id);
    if (e.corriendo) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  salida += p.Salida(l.id);
  EXPECT_FALSE(e.corriendo);
  EXPECT_EQ(e.codigo, 2);
  EXPECT_EQ(salida, "uno\ndos\ntres\n");
  EXPECT_EQ(p.Salida(l.id), "") << "read to its end";
  EXPECT_FALSE(p.LanzarConSalida({"/no/existe/programa"}).ok);
}

}  // namespace
}  // namespace vw
