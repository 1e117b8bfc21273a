#include "platform/text_file.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/testing/entorno_prueba.h"
#include "platform/testing/file_size_limit.h"

namespace vw {
namespace {

using Lineas = std::vector<std::string>;

TEST(TextFile, lines_split_on_every_kind_of_line_end) {
  struct Caso {
    std::string contenido;
    Lineas lineas;
  };
  const Caso casos[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\n", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},           // last line without an end
      {"a\n\rb", {"a", "", "b"}},       // LF then CR is two ends
      {"a\r\r\nb", {"a", "", "b"}},
      {"\r\n\r\n", {"", ""}},
      {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
      {"x\xF1y\r\n", {"x\xF1y"}},       // bytes above 0x7F pass untouched
  };
  for (const auto& c : casos) EXPECT_EQ(PartirLineas(c.contenido), c.lineas) << c.contenido;
}

TEST(TextFile, lines_are_written_with_cr_lf) {
  EXPECT_EQ(UnirLineas({"a", "", "b"}), "a\r\n\r\nb\r\n");
  EXPECT_EQ(UnirLineas({}), "");
}

TEST(TextFile, written_lines_read_back_and_replace_the_old_content) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "datos.txt";
  ASSERT_TRUE(EscribirLineas(archivo, {"uno", "dos", "tres"}));
  ASSERT_TRUE(EscribirLineas(archivo, {"nuevo"}));
  EXPECT_EQ(LeerArchivo(archivo), "nuevo\r\n");
  EXPECT_EQ(LeerLineas(archivo), Lineas{"nuevo"});
  // No temporary file is left beside it.
  int archivos = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) ++archivos;
  EXPECT_EQ(archivos, 1);
}

TEST(TextFile, missing_file_reads_as_nothing) {
  CarpetaTemporal carpeta;
  EXPECT_FALSE(LeerLineas(carpeta.Ruta() / "no.txt").has_value());
  EXPECT_FALSE(LeerArchivo(carpeta.Ruta() / "no.txt").has_value());
  EXPECT_FALSE(LeerArchivo(carpeta.Ruta()).has_value());  // a folder is not a file
}

TEST(TextFile, replace_fails_without_touching_the_old_file_when_the_folder_is_a_file) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "no_es_carpeta";
  ASSERT_TRUE(ReemplazarArchivo(archivo, "viejo"));
  EXPECT_FALSE(ReemplazarArchivo(archivo / "hijo.txt", "nuevo"));
  EXPECT_EQ(LeerArchivo(archivo), "viejo");
}

TEST(TextFile, replace_fails_and_keeps_the_old_file_when_the_folder_is_read_only) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  CarpetaTemporal carpeta;
  const auto sub = carpeta.Ruta() / "sub";
  std::filesystem::create_directory(sub);
  const auto archivo = sub / "a.txt";
  ASSERT_TRUE(EscribirLineas(archivo, {"viejo"}));
  ::chmod(sub.c_str(), 0555);
  EXPECT_FALSE(EscribirLineas(archivo, {"nuevo"}));
  ::chmod(sub.c_str(), 0755);
  EXPECT_EQ(LeerLineas(archivo), Lineas{"viejo"});
}

TEST(TextFile, replace_keeps_the_permissions_of_the_replaced_file) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "a.txt";
  ASSERT_TRUE(ReemplazarArchivo(archivo, "1"));
  ::chmod(archivo.c_str(), 0640);
  ASSERT_TRUE(ReemplazarArchivo(archivo, "2"));
  struct stat st {};
  ASSERT_EQ(::stat(archivo.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(TextFile, append_creates_then_adds_lines) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "log.txt";
  ASSERT_TRUE(AgregarLinea(archivo, "uno"));
  ASSERT_TRUE(AgregarLineas(archivo, {"dos", "tres"}));
  EXPECT_EQ(LeerArchivo(archivo), "uno\r\ndos\r\ntres\r\n");
  EXPECT_FALSE(AgregarLinea(carpeta.Ruta() / "falta" / "log.txt", "x"));
}

TEST(TextFile, an_append_that_does_not_fit_leaves_the_file_as_it_was) {
  struct Caso {
    std::string antes;  // nothing: the file does not exist
    bool existe;
  };
  const Caso casos[] = {{"", false}, {"", true}, {"uno\r\n", true}, {std::string(5000, 'x') + "\r\n", true}};
  for (const Caso& c : casos) {
    CarpetaTemporal carpeta;
    const auto archivo = carpeta.Ruta() / "Historic.txt";
    if (c.existe) {
      ASSERT_TRUE(ReemplazarArchivo(archivo, c.antes));
    }
    {
      // Room for half of the new line only.
      LimiteDeTamano limite(c.antes.size() + 6);
      EXPECT_FALSE(AgregarLineas(archivo, {"dos tres cuatro", "cinco"}));
    }
    EXPECT_EQ(LeerArchivo(archivo).value_or(""), c.antes) << c.antes.size();
    // With room again, the next append starts on a line of its own.
    ASSERT_TRUE(AgregarLinea(archivo, "seis"));
    EXPECT_EQ(LeerArchivo(archivo), c.antes + "seis\r\n");
  }
}

TEST(TextFile, a_replacement_in_pieces_leaves_the_old_file_whole_until_it_is_confirmed) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "PUNCH.ENC";
  ASSERT_TRUE(ReemplazarArchivo(archivo, "viejo"));
  const auto soloElArchivo = [&] {
    int archivos = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) ++archivos;
    return archivos == 1;
  };
  {
    // Abandoned after some pieces: nothing changes, nothing is left behind.
    ReemplazoArchivo r(archivo);
    ASSERT_TRUE(r.Escribir("nu"));
    ASSERT_TRUE(r.Escribir("evo"));
  }
  EXPECT_EQ(LeerArchivo(archivo), "viejo");
  EXPECT_TRUE(soloElArchivo());
  {
    // A disk that fills up in the second piece: every later step fails.
    ReemplazoArchivo r(archivo);
    LimiteDeTamano limite(4);
    ASSERT_TRUE(r.Escribir("nu"));
    EXPECT_FALSE(r.Escribir("evo"));
    EXPECT_FALSE(r.Escribir("s"));
    EXPECT_FALSE(r.Confirmar());
  }
  EXPECT_EQ(LeerArchivo(archivo), "viejo");
  EXPECT_TRUE(soloElArchivo());

  ReemplazoArchivo r(archivo);
  ASSERT_TRUE(r.Escribir("nu"));
  ASSERT_TRUE(r.Escribir("evo"));
  EXPECT_EQ(LeerArchivo(archivo), "viejo");
  ASSERT_TRUE(r.Confirmar());
  EXPECT_FALSE(r.Confirmar());  // once only
  EXPECT_EQ(LeerArchivo(archivo), "nuevo");
  EXPECT_TRUE(soloElArchivo());
}

// A process stopped between creating its temporary file and renaming it
// (here a child that ends there) leaves the file behind: it goes, once that
// process no longer runs. One of a process that runs (this one, in the
// middle of a write; process 1) stays, and so does any other file.
TEST(TextFile, temporaries_left_by_a_stopped_process_go_and_those_of_a_running_one_stay) {
  CarpetaTemporal carpeta;
  const auto archivo = carpeta.Ruta() / "00123.dat";
  ASSERT_TRUE(ReemplazarArchivo(archivo, "viejo"));
  const pid_t hijo = ::fork();
  if (hijo == 0) {
    ReemplazoArchivo r(archivo);
    r.Escribir("a medias");
    ::_exit(0);
  }
  ASSERT_GT(hijo, 0);
  ASSERT_EQ(::waitpid(hijo, nullptr, 0), hijo);
  ReemplazoArchivo enCurso(archivo);
  ASSERT_TRUE(enCurso.Escribir("nuevo"));
  for (const char* otro : {".00123.dat.1-5-6", ".notas", ".00123.dat.x-5-6", "00123.dat.bak"})
    ASSERT_TRUE(ReemplazarArchivo(carpeta.Ruta() / otro, "otro"));
  const auto nombres = [&] {
    std::set<std::string> n;
    for (const auto& e : std::filesystem::directory_iterator(carpeta.Ruta())) n.insert(e.path().filename().string());
    return n;
  };
  const std::string delHijo = ".00123.dat." + std::to_string(hijo) + "-";
  const auto delHijoQueda = [&] {
    const auto n = nombres();
    return std::any_of(n.begin(), n.end(), [&](const std::string& x) { return x.rfind(delHijo, 0) == 0; });
  };
  ASSERT_TRUE(delHijoQueda());
  const size_t antes = nombres().size();

  EXPECT_EQ(QuitarTemporalesAbandonados(carpeta.Ruta(), "otro.dat"), 0);
  EXPECT_EQ(QuitarTemporalesAbandonados(carpeta.Ruta(), "00123.dat"), 1);
  EXPECT_FALSE(delHijoQueda());
  EXPECT_EQ(nombres().size(), antes - 1);
  EXPECT_EQ(QuitarTemporalesAbandonados(carpeta.Ruta()), 0);
  ASSERT_TRUE(enCurso.Confirmar());
  EXPECT_EQ(LeerArchivo(archivo), "nuevo");
}

// The process's umask for the length of a test.
class Umask {
 public:
  explicit Umask(mode_t m) : anterior_(::umask(m)) {}
  ~Umask() { ::umask(anterior_); }

 private:
  mode_t anterior_;
};

mode_t Modo(const std::filesystem::path& archivo) {
  struct stat st {};
  EXPECT_EQ(::stat(archivo.c_str(), &st), 0) << archivo;
  return st.st_mode & 0777;
}

TEST(TextFile, new_files_follow_the_umask_and_secrets_are_for_their_owner_only) {
  for (const mode_t umask : {mode_t{022}, mode_t{002}, mode_t{077}}) {
    Umask u(umask);
    CarpetaTemporal carpeta;
    const auto comun = carpeta.Ruta() / "comun.txt";
    const auto agregado = carpeta.Ruta() / "agregado.txt";
    const auto secreto = carpeta.Ruta() / "VornWin.key";
    ASSERT_TRUE(EscribirLineas(comun, {"a"}));
    ASSERT_TRUE(AgregarLinea(agregado, "a"));
    ASSERT_TRUE(EscribirLineasSecretas(secreto, {" 1"}));
    EXPECT_EQ(Modo(comun), 0666 & ~umask) << umask;
    EXPECT_EQ(Modo(agregado), 0666 & ~umask) << umask;
    EXPECT_EQ(Modo(secreto), 0600u) << umask;

    // A file of secrets that others could read loses their access when it is
    // rewritten; a common file keeps what it had.
    ::chmod(secreto.c_str(), 0644);
    ::chmod(comun.c_str(), 0640);
    ASSERT_TRUE(EscribirLineasSecretas(secreto, {" 2"}));
    ASSERT_TRUE(EscribirLineas(comun, {"b"}));
    EXPECT_EQ(Modo(secreto), 0600u);
    EXPECT_EQ(Modo(comun), 0640u);
  }
}

}  // namespace
}  // namespace vw
