// A punch is saved once. A clock's dialogue runs in a child process that is
// killed (SIGKILL) at a chosen point between saving the punches and the
// clock's answer to the erase; a new dialogue over the same program folder
// and the same clock then runs to its end, and every punch is exactly once
// in the history, the punch file and the daily file, and gone from the
// clock. An operator's Cancelar before the erase leaves the clock whole, as
// a kill there does; one that comes once the erase went does not cut it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <functional>

#include "punches/unerased_record.h"
#include "session/tests/killed_child.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

using sim::Modelo;

struct Familia {
  const char* nombre;
  Modelo modelo;
  bool anillo;   // the VORN ring read from memory
  bool modulo;   // behind an Ethernet module: no history lines
  std::string codigo;
  std::string formato;
};

const Familia kFamilias[] = {
    {"KORA", Modelo::Kora, false, false, "20", ""},
    {"VORN_anillo", Modelo::Vorn, true, false, "20", ""},
    {"NWC1", Modelo::Nwc1, false, false, "E1", "3 0\\tttttttt dd/mm/yy hh:mm rrrrr cc"},
    {"KORA_modulo", Modelo::Kora, false, true, "20", ""},
};

// Punches on one day, one a minute from `desde`, each with its own card.
std::vector<sim::Fichada> Fichadas(int n, int desde, const std::string& codigo) {
  std::vector<sim::Fichada> f;
  for (int i = desde; i < desde + n; ++i) f.push_back(Fichada(1000 + i, 2024, 6, 14, 6 + i / 60, i % 60, codigo));
  return f;
}

std::string Momento(const sim::Fichada& f) {
  char t[16];
  std::snprintf(t, sizeof t, "%02d/%02d/%02d %02d:%02d", f.dia, f.mes, f.anio % 100, f.hora, f.minuto);
  return t;
}

bool Aviso(const ResultadoEquipo& r, Nota clave) {
  return std::any_of(r.avisos.begin(), r.avisos.end(), [&](const NotaSesion& n) { return n.clave == clave; });
}

// No capture of the clock is waiting to be finished or erased: its record
// is gone, or keeps only the punches saved that the clock's count could
// not show it no longer holds (a count is no proof), which skip nothing new.
// A record its clock showed none of the punches of, after an erase it did
// not acknowledge, stays loose, for a clock of the serial that may be away.
void NadaPendiente(SesionPrueba& p) {
  for (const FichadasSinBorrar& r : LeerSinBorrar(p.ep.entorno)) {
    if (!r.suelto) {
      EXPECT_EQ(r.registros, 0);
    }
  }
}

enum class Punto {
  HistoricoEscrito,   // the history grew; the punch file is about to be written
  ArchivoEscrito,     // the punch file was written; the daily file not yet
  AntesDelBorrado,    // everything saved; the erase not sent
  BorradoSinRespuesta,  // the clock got the erase; its answer never came back
};

struct Escenario {
  explicit Escenario(const Familia& f) : familia(f) {
    p.ajustes.OptiIPMem = f.anillo;
    auto reloj = Reloj(f.modelo, "00321", Fichadas(8, 0, f.codigo));
    reloj.c.detrasDeModulo = f.modulo;
    p.Relojes({reloj}, f.formato);
    todas = Fichadas(8, 0, f.codigo);
  }

  // The first dialogue, killed at `punto`.
  bool Matar(Punto punto) {
    return EnProcesoQueMuere([&] {
      switch (punto) {
        case Punto::HistoricoEscrito:
          p.servicios.escritor.escribir = MorirAlEscribir;
          break;
        case Punto::ArchivoEscrito:
          p.servicios.escritor.escribir = EscribirYMorir;
          break;
        case Punto::AntesDelBorrado:
          p.vista.alTexto = [](const std::string& t) {
            if (t.rfind("Borrado de", 0) == 0) ::raise(SIGKILL);
          };
          break;
        case Punto::BorradoSinRespuesta:
          p.sim.FijarBitacora([](const std::string& t) {
            if (t.find("<- 2 :") != std::string::npos || t.find("<- W1E00") != std::string::npos)
              ::raise(SIGKILL);
          });
          break;
      }
      p.Comunicar();
    });
  }

  // The clock erases what it announced, as it does at "2" (by other means,
  // or the erase the killed dialogue sent).
  void BorrarReloj() {
    if (familia.modelo == Modelo::Nwc1) {
      // The ring's transmit pointer moved to its end pointer.
      const std::string b = *p.sim.Memoria("00321", 0x1E00, 16);
      std::string nuevo = b;
      nuevo[6] = b[1];
      nuevo[7] = b[2];
      ASSERT_TRUE(p.sim.EscribirMemoria("00321", 0x1E00, nuevo));
      return;
    }
    ASSERT_TRUE(p.sim.ConReloj("00321", [](sim::RelojSimulado& r) {
      r.Atender("B");
      r.Atender("2");
    }));
  }

  void Agregar(int n) {
    for (const sim::Fichada& f : Fichadas(n, static_cast<int>(todas.size()), familia.codigo)) {
      ASSERT_TRUE(p.sim.AgregarFichada("00321", f));
      todas.push_back(f);
    }
  }

  // Every punch once in each file that keeps it, nothing left in the clock
  // and no record of punches waiting for an erase.
  void CadaFichadaUnaVez() {
    std::vector<std::string> archivos{"VORN.TXT", "ACU/MN240614.ACU"};
    if (!familia.modulo) archivos.push_back("ACU/Historic.txt");
    for (const std::string& nombre : archivos) {
      const auto lineas = p.Lineas(nombre);
      EXPECT_EQ(lineas.size(), todas.size()) << nombre;
      for (const sim::Fichada& f : todas) {
        const std::string m = Momento(f);
        EXPECT_EQ(std::count_if(lineas.begin(), lineas.end(),
                                [&](const std::string& l) { return l.find(m) != std::string::npos; }),
                  1)
            << nombre << " " << m;
      }
    }
    EXPECT_TRUE(p.Datos("00321").fichadas.empty());
    NadaPendiente(p);
  }

  const Familia& familia;
  SesionPrueba p;
  std::vector<sim::Fichada> todas;
};

class UnaVez : public ::testing::TestWithParam<Familia> {};

void PrintTo(const Familia& f, std::ostream* os) { *os << f.nombre; }

TEST_P(UnaVez, a_dialogue_killed_anywhere_between_saving_and_the_erase_answer_leaves_each_punch_once) {
  struct Caso {
    const char* nombre;
    Punto punto;
    bool borrado;  // the clock executed the erase before the kill
  };
  for (const Caso& c : {Caso{"historico", Punto::HistoricoEscrito, false},
                        Caso{"archivo", Punto::ArchivoEscrito, false},
                        Caso{"antes del borrado", Punto::AntesDelBorrado, false},
                        Caso{"borrado sin respuesta, no hecho", Punto::BorradoSinRespuesta, false},
                        Caso{"borrado sin respuesta, hecho", Punto::BorradoSinRespuesta, true}}) {
    if (GetParam().modulo && c.punto == Punto::HistoricoEscrito) continue;  // no history behind a module
    SCOPED_TRACE(c.nombre);
    Escenario e(GetParam());
    ASSERT_TRUE(e.Matar(c.punto));
    if (c.borrado) e.BorrarReloj();
    // The clock went on taking punches meanwhile.
    e.Agregar(3);
    const ResultadoEquipo r = e.p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_TRUE(r.borrado);
    // Nothing was written twice, and nothing says so.
    EXPECT_FALSE(Aviso(r, Nota::SinBorrarNoCoincide));
    e.CadaFichadaUnaVez();
  }
}

// A stop right after the clock got the program's erase, which it did: the
// next session finds none of the punches saved first, or no punch at all.
// The record knew the erase was the program's own: nothing is said to be
// written twice, and each punch is saved once.
TEST_P(UnaVez, after_a_stop_right_after_the_erase_nothing_is_said_written_twice) {
  for (const int nuevas : {0, 3}) {
    SCOPED_TRACE(nuevas);
    Escenario e(GetParam());
    ASSERT_TRUE(e.Matar(Punto::BorradoSinRespuesta));
    e.BorrarReloj();
    e.Agregar(nuevas);
    std::vector<ResultadoEquipo> r{e.p.Comunicar()};
    if (nuevas == 0) {
      e.Agregar(2);
      r.push_back(e.p.Comunicar());
    }
    for (const ResultadoEquipo& x : r) {
      EXPECT_TRUE(x.ok) << x.motivo;
      EXPECT_FALSE(Aviso(x, Nota::SinBorrarNoCoincide));
      EXPECT_TRUE(FallasDelReporte(e.p, x, "00321").empty());
    }
    e.CadaFichadaUnaVez();
  }
}

TEST_P(UnaVez, a_clock_erased_by_other_means_after_the_kill_gets_all_its_new_punches) {
  for (const int nuevas : {3, 12}) {  // fewer and more than the punches saved before
    SCOPED_TRACE(nuevas);
    Escenario e(GetParam());
    ASSERT_TRUE(e.Matar(Punto::AntesDelBorrado));
    e.BorrarReloj();
    e.Agregar(nuevas);
    const ResultadoEquipo r = e.p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    e.CadaFichadaUnaVez();
    EXPECT_NE(e.p.ep.Leer("Trace.Txt").find("no son las guardadas sin borrar"), std::string::npos);
    // The report and the failures log say the punches may have been written twice.
    EXPECT_TRUE(Aviso(r, Nota::SinBorrarNoCoincide));
  }
}

// The record of the punches saved and not erased, damaged before the next
// session: nothing is lost, and the report and the failures log say that
// this clock's punches may have been written twice, and why.
TEST(UnaVezDanado, a_damaged_record_loses_nothing_and_says_the_punches_may_be_written_twice) {
  const std::string archivo = ArchivoSinBorrar("00321");
  auto reescribir = [&](SesionPrueba& p, const std::function<std::string(std::string)>& cambio) {
    p.ep.Escribir(archivo, cambio(p.ep.Leer(archivo)));
  };
  struct Caso {
    const char* nombre;
    std::function<void(SesionPrueba&)> danar;
    Nota nota;
    std::string porque;  // what the failures log says of the record
  };
  const std::string faltaODanado = "el registro de este reloj en SinBorrar/00321.dat falta o est\xE1 da\xF1" "ado";
  const std::string lista(kArchivoSeriesSinBorrar);
  const std::string listaDanada =
      "SinBorrar.idx, la lista de los relojes con fichadas guardadas y no borradas, est\xE1 da\xF1" "ada";
  const std::vector<Caso> casos{
      {"truncated", [&](SesionPrueba& p) { reescribir(p, [](std::string t) { return t.substr(0, t.size() / 2); }); },
       Nota::SinBorrarFalta, faltaODanado},
      {"a byte flipped",
       [&](SesionPrueba& p) {
         reescribir(p, [](std::string t) {
           t[t.find("R ") + 4] ^= 0x01;
           return t;
         });
       },
       Nota::SinBorrarFalta, faltaODanado},
      {"its counts edited",
       [&](SesionPrueba& p) {
         reescribir(p, [](std::string t) {
           // "R", serial, punches, digest, in the history, in the punch file: 3 of 8.
           size_t p = t.find("R ");
           for (int campo = 0; campo < 5; ++campo) p = t.find(' ', p) + 1;
           return t.replace(p, t.find(' ', p) - p, "3");
         });
       },
       Nota::SinBorrarFalta, faltaODanado},
      {"deleted", [&](SesionPrueba& p) { std::filesystem::remove(p.ep.entorno.Archivo(archivo)); }, Nota::SinBorrarFalta,
       faltaODanado},
      {"replaced by a folder",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         std::filesystem::create_directory(p.ep.entorno.Archivo(archivo));
       },
       Nota::SinBorrarIlegible, "no se pudo leer SinBorrar/00321.dat ("},
      // The record deleted, and with it the list of the clocks that have one
      // made useless: nothing tells whether this clock had a record.
      {"deleted, its list replaced by a folder",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         std::filesystem::remove(p.ep.entorno.Archivo(lista));
         std::filesystem::create_directory(p.ep.entorno.Archivo(lista));
       },
       Nota::SinBorrarListaIlegible, "no se pudo leer SinBorrar.idx ("},
      {"deleted, its list random bytes",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         std::string basura;
         uint32_t x = 777;
         for (int i = 0; i < 200; ++i) {
           x = x * 1103515245u + 12345u;
           basura += static_cast<char>(x >> 24);
         }
         p.ep.Escribir(lista, basura);
       },
       Nota::SinBorrarListaDanada, listaDanada},
      {"deleted, a byte of its list flipped",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         std::string t = p.ep.Leer(lista);
         t[t.find("00321") + 2] ^= 0x01;
         p.ep.Escribir(lista, t);
       },
       Nota::SinBorrarListaDanada, listaDanada},
      // A list that its digest cannot show whole cannot say the clock had none.
      {"deleted, its list cut to its first bytes",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         p.ep.Escribir(lista, p.ep.Leer(lista).substr(0, 6));
       },
       Nota::SinBorrarListaDanada, listaDanada},
      {"deleted, its list replaced by other text",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         p.ep.Escribir(lista, "lista de relojes\r\n");
       },
       Nota::SinBorrarListaDanada, listaDanada},
      {"deleted, its list naming another clock",
       [&](SesionPrueba& p) {
         std::filesystem::remove(p.ep.entorno.Archivo(archivo));
         p.ep.Escribir(lista, "00999\r\n");
       },
       Nota::SinBorrarListaDanada, listaDanada},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Escenario e(kFamilias[0]);
    ASSERT_TRUE(e.Matar(Punto::AntesDelBorrado));
    ASSERT_TRUE(e.p.ep.Existe(archivo));
    c.danar(e.p);
    e.Agregar(3);
    const ResultadoEquipo r = e.p.Comunicar();
    EXPECT_TRUE(r.ok) << r.motivo;
    EXPECT_TRUE(r.borrado);
    // Nothing lost: every punch is in every file that keeps it.
    for (const char* nombre : {"VORN.TXT", "ACU/MN240614.ACU", "ACU/Historic.txt"}) {
      const auto lineas = e.p.Lineas(nombre);
      for (const sim::Fichada& f : e.todas)
        EXPECT_GE(std::count_if(lineas.begin(), lineas.end(),
                                [&](const std::string& l) { return l.find(Momento(f)) != std::string::npos; }),
                  1)
            << nombre << " " << Momento(f);
    }
    EXPECT_TRUE(e.p.Datos("00321").fichadas.empty());
    ASSERT_TRUE(Aviso(r, c.nota));
    std::vector<std::string> reporte;
    const std::vector<std::string> fallas = FallasDelReporte(e.p, r, "00321", &reporte);
    const auto dice = [&](const std::string& l) {
      return l.find(c.porque) != std::string::npos && l.find("pueden quedar escritas dos veces") != std::string::npos;
    };
    EXPECT_EQ(std::count_if(reporte.begin(), reporte.end(), dice), 1);
    EXPECT_EQ(std::count_if(fallas.begin(), fallas.end(), dice), 1);
    // Once erased, the next session has nothing to say (a file that cannot
    // be read stays so until someone sees to it, and is said each time).
    if (c.nota == Nota::SinBorrarIlegible || c.nota == Nota::SinBorrarListaIlegible) continue;
    e.Agregar(2);
    const ResultadoEquipo despues = e.p.Comunicar();
    EXPECT_FALSE(Aviso(despues, c.nota));
    NadaPendiente(e.p);
  }
}

// The record a stopped session of an earlier version left, in the one file
// that version kept for every clock: it is carried over, and the next
// session saves each punch once and says nothing of the record.
TEST(UnaVezMigrado, a_record_left_by_an_earlier_version_saves_each_punch_once) {
  Escenario e(kFamilias[0]);
  ASSERT_TRUE(e.Matar(Punto::AntesDelBorrado));
  // One record alone in its file is what the single file held for it.
  const std::string propio = e.p.ep.Leer(ArchivoSinBorrar("00321"));
  ASSERT_FALSE(propio.empty());
  std::filesystem::remove_all(e.p.ep.entorno.Archivo(kCarpetaSinBorrar));
  e.p.ep.Escribir(std::string(kArchivoSinBorrarAnterior), propio);
  e.Agregar(3);
  const ResultadoEquipo r = e.p.Comunicar();
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_TRUE(r.borrado);
  e.CadaFichadaUnaVez();
  EXPECT_FALSE(e.p.ep.Existe(std::string(kArchivoSinBorrarAnterior)));
  for (const Nota n : {Nota::SinBorrarFalta, Nota::SinBorrarIlegible, Nota::SinBorrarNoCoincide,
                       Nota::SinBorrarNoGrabado, Nota::SinBorrarListaDanada, Nota::SinBorrarListaIlegible})
    EXPECT_FALSE(Aviso(r, n));
}

// Cancelar as the erase is about to go: nothing is erased, the clock keeps
// its punches and the report says so; the next dialogue saves only the new
// ones and erases.
TEST_P(UnaVez, cancelar_before_the_erase_leaves_the_clock_whole_and_each_punch_once) {
  Escenario e(GetParam());
  e.p.vista.alTexto = [&](const std::string& t) {
    if (t.rfind("Borrado de", 0) == 0) e.p.cancelar.Pedir();
  };
  const ResultadoEquipo r = e.p.Comunicar();
  EXPECT_TRUE(r.abortado);
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_FALSE(r.borrado);
  EXPECT_TRUE(Aviso(r, Nota::AbandonadoSinBorrar));
  EXPECT_EQ(e.p.Datos("00321").fichadas.size(), e.todas.size());
  EXPECT_FALSE(SeriesSinBorrar(e.p.ep.entorno).empty()) << "the record of the punches saved stays";
  EXPECT_EQ(e.p.estado.RelojConectado, 0);

  e.p.vista.alTexto = nullptr;
  e.p.cancelar.Reiniciar();
  e.Agregar(3);
  const ResultadoEquipo otra = e.p.Comunicar();
  EXPECT_TRUE(otra.ok) << otra.motivo;
  EXPECT_TRUE(otra.borrado);
  e.CadaFichadaUnaVez();
}

INSTANTIATE_TEST_SUITE_P(Familias, UnaVez, ::testing::ValuesIn(kFamilias),
                         [](const auto& i) { return std::string(i.param.nombre); });

TEST(UnaVezAlCancelar, cancelar_once_the_punches_are_saved_sends_nothing_more) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00321", Fichadas(5, 0, "20"))});
  // Cancelar arrives as the download step ends, once the punch file holds them.
  p.vista.alTexto = [&](const std::string&) {
    if (p.Lineas("VORN.TXT").size() == 5) p.cancelar.Pedir();
  };
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.abortado);
  EXPECT_FALSE(r.borrado);
  EXPECT_TRUE(Aviso(r, Nota::AbandonadoSinBorrar));
  EXPECT_EQ(p.Datos("00321").fichadas.size(), 5u);
  EXPECT_EQ(p.ContarComandos("00321", "2"), 0);
  EXPECT_FALSE(p.RecibioComando("00321", "T000"));
  EXPECT_EQ(p.estado.RelojConectado, 0);
}

TEST(UnaVezAlCancelar, cancelar_during_the_erase_does_not_cut_it_short) {
  SesionPrueba p;
  p.Relojes({Reloj(Modelo::Kora, "00321", Fichadas(5, 0, "20"))});
  // The clock is slow to acknowledge the erase; Cancelar comes meanwhile.
  p.vista.alTexto = [&](const std::string& t) {
    if (t.rfind("Borrado de", 0) == 0) p.sim.CambiarFallas("00321", [](sim::FallasReloj& f) { f.nak = 1; });
  };
  p.alBombear = [&] {
    if (p.ContarComandos("00321", "2") > 0) p.cancelar.Pedir();
  };
  const ResultadoEquipo r = p.Comunicar();
  EXPECT_TRUE(r.abortado);
  EXPECT_TRUE(r.borrado);
  EXPECT_TRUE(p.Datos("00321").fichadas.empty());
  // The report says the clock was erased before it was left.
  EXPECT_TRUE(r.ok) << r.motivo;
  EXPECT_TRUE(Aviso(r, Nota::AbandonadoTrasBorrado));
}

}  // namespace
}  // namespace vw
