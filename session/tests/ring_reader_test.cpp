// The verified block reader of the VORN ring, against a scripted clock.
#include <gtest/gtest.h>

#include "link/line_control.h"
#include "link/frame.h"
#include "session/ring_reader.h"
#include "session/tests/session_fixture.h"

namespace vw {
namespace {

// A clock whose memory byte at an address is the address's low byte, plus
// `deriva` times the number of reads so far when the memory is unsteady.
struct MemoriaGuionada {
  int deriva = 0;
  int lecturas = 0;
  bool mudo = false;
};

// Members are destroyed in reverse order, so the dialogue goes before the context it refers to,
// and both before the session. The line's callback captures `this`, so a Lector must stay where it
// was built.
struct Lector {
  SesionPrueba p;
  MemoriaGuionada m;
  ResultadoEquipo resultado;
  std::unique_ptr<ContextoSesion> cx;
  std::unique_ptr<DialogoReloj> d;

  Lector() {
    auto fabrica = std::make_unique<FabricaLineasMemoria>(&p.ep.tiempo);
    fabrica->alCrear = [this](LineaMemoria& l, const FabricaLineasMemoria::Apertura&) {
      l.alEscribir = [this](LineaMemoria& linea, std::string_view b) {
        // Too short or not opened by 0x02, the write gets no answer; a command is what remains
        // without seven leading and two trailing bytes.
        if (b.size() < 10 || b[0] != '\x02' || m.mudo) return;
        const std::string comando(b.substr(7, b.size() - 9));
        if (comando[0] != '9') return;
        const int a = std::stoi(comando.substr(1), nullptr, 16);
        std::string hex;
        for (int i = 0; i < 16; ++i) {
          char dos[3];
          // The mask keeps each value to two hex digits, which with the terminator fill `dos`.
          std::snprintf(dos, sizeof dos, "%02X", (a + i + m.deriva * m.lecturas) & 0xFF);
          hex += dos;
        }
        // Counted after the reply is built, so the first read has no drift.
        ++m.lecturas;
        linea.Entregar(std::string(1, '\x06') + ArmarTramaRespuesta(hex));
      };
    };
    // Must come before AbrirLinea, so that the line opened is a scripted one.
    p.UsarFabrica(std::move(fabrica));
    ConfiguracionReloj reg = ConfiguracionNueva();
    reg[campo::NumeroSerie] = "00123";
    p.config.ConfiguracionArchivo[1] = reg;
    p.config.CantConfig = 1;
    p.config.RelojActual = 1;
    AbrirLinea(*p.enlace, 1, p.cancelar);
    cx = std::make_unique<ContextoSesion>(
        ContextoSesion{*p.enlace, p.sesion, p.vista, p.escritor, p.servicios, p.cancelar});
    d = std::make_unique<DialogoReloj>(*cx, resultado, 1);
  }
};

TEST(RingReader, verified_read_keeps_twelve_bytes_a_block) {
  Lector l;
  LecturaVerificada r = Traer_Memoria_Desde_Hasta(*l.d, 0xB100, 0xB10C);
  ASSERT_TRUE(r.ok) << r.motivo;
  // Blocks of 16 bytes step by 12: B100 and B10C, sharing B10C to B10F.
  EXPECT_EQ(l.m.lecturas, 2);
  ASSERT_EQ(r.datos.size(), 16u);
  for (size_t i = 0; i < r.datos.size(); ++i) EXPECT_EQ(static_cast<unsigned char>(r.datos[i]), i);
  EXPECT_EQ(l.p.Lineas("Memoriax.txt").size(), 2u);
}

TEST(RingReader, overlap_that_never_agrees_gives_up_after_three_passes) {
  Lector l;
  // Address B00C reads 0C in the first block but 0D in the second.
  l.m.deriva = 1;
  LecturaVerificada r = Traer_Memoria_Desde_Hasta(*l.d, 0xB000, 0xB030);
  EXPECT_FALSE(r.ok);
  EXPECT_TRUE(r.datos.empty());
  // Five blocks a pass: B000, B00C, B018, B024 and B030.
  EXPECT_EQ(l.m.lecturas, 3 * 5);
  EXPECT_TRUE(l.p.ep.Existe("B030LecturaDeMemoriaErronea.txt"));
}

TEST(RingReader, a_silent_clock_ends_the_read_after_five_failures) {
  Lector l;
  l.m.mudo = true;
  LecturaVerificada r = Traer_Memoria_Desde_Hasta(*l.d, 0xB000, 0xB030);
  EXPECT_FALSE(r.ok);
  // No block was answered, so the reason names the first address.
  EXPECT_NE(TextoNota(r.motivo, kIdiomaEspanol).find("B000"), std::string::npos);
}

}  // namespace
}  // namespace vw
