// Whatever a line delivers (garbage, partial frames, answers too long,
// bytes after an acknowledgement, bursts of noise), the engine and the
// answer reader end within their bounds and only ever accept real frames.
// Seeded, so a failure repeats.
#include <gtest/gtest.h>

#include <random>
#include "link/link_support.h"
#include "link/command_engine.h"
#include "link/frame.h"
#include "link_fixture.h"

namespace vw {
namespace {

std::string Ruido(std::mt19937& azar, std::size_t maximo) {
  std::string r;
  std::size_t n = azar() % (maximo + 1);
  for (std::size_t i = 0; i < n; ++i) {
    // Mostly bytes that mean something on this link, some of anything.
    static const char especiales[] = {STX, ETX, ACK, NAK, '0', 'A', 'S'};
    r += (azar() % 3 == 0) ? static_cast<char>(azar() % 256) : especiales[azar() % sizeof especiales];
  }
  return r;
}

// One answer as a confused clock might send it.
std::string Respuesta(std::mt19937& azar, int largo) {
  std::string datos;
  for (int i = 0; i < std::max(0, largo - 3); ++i) datos += "0123456789ABCDEF"[azar() % 16];
  std::string buena = ArmarTramaRespuesta(datos);
  switch (azar() % 8) {
    case 0: return std::string(1, ACK) + buena;
    case 1: return std::string(1, ACK) + buena.substr(0, azar() % (buena.size() + 1));
    case 2: return std::string(1, ACK) + buena + Ruido(azar, 50);
    case 3: return Ruido(azar, 80);
    case 4: return std::string(1, ACK) + Ruido(azar, 3 * static_cast<std::size_t>(std::max(largo, 1)));
    case 5: {
      std::string mala = buena;
      mala[azar() % mala.size()] ^= static_cast<char>(1 + azar() % 255);
      return std::string(1, ACK) + mala;
    }
    case 6: return std::string(1, NAK) + buena;
    default: return std::string(1, ACK) + Ruido(azar, 5000);
  }
}

// Returns how many answers were accepted, so the test knows both roads ran.
int Sacudir(bool red, unsigned semilla) {
  EnlacePrueba p;
  p.RelojSerie(1, "00123");
  p.RelojRed(2, "00123", "127.0.0.1:5000");
  const int indice = red ? 2 : 1;
  p.Abrir(indice);
  std::mt19937 azar(semilla);
  int largo = 18;
  p.reloj.alComando = [&](const std::string&) -> std::optional<std::string> {
    return Respuesta(azar, largo);
  };
  // After the program's own ACK or NAK the clock may send anything too.
  p.Linea()->alEscribir = [&](LineaMemoria& l, std::string_view b) {
    for (RelojPrueba* r : p.relojes) r->Recibir(l, b);
    if (b.size() == 1 && azar() % 2) l.EntregarEn(azar() % 3000, Respuesta(azar, largo));
  };
  int aceptadas = 0;
  for (int vuelta = 0; vuelta < 150; ++vuelta) {
    largo = static_cast<int>(azar() % 60) - 5;
    const bool lectura = azar() % 2 == 0;
    const std::string comando = lectura ? "9A000" : "A";
    const ReglaRespuesta regla = lectura ? ReglaRespuesta::UnaVez : ReglaRespuesta::Reintentar;
    const OpcionesIntercambio envio = OpcionesComando(p.e, indice, 1 + static_cast<int>(azar() % 5));
    const int64_t inicio = p.Ms();
    const ResultadoEnlace acuse = EnviarComando(p.e, indice, comando, envio, p.cancelar);
    if (acuse) {
      const ResultadoEnlace respuesta = RecibirRespuesta(p.e, indice, comando, largo, regla, p.cancelar);
      const std::string& r = respuesta.trama;
      if (respuesta) {
        ++aceptadas;
        EXPECT_EQ(r.size(), static_cast<std::size_t>(largo));
        EXPECT_EQ(AnalizarRespuesta(r, r.size()), ResultadoRespuesta::Valida);
      }
    }
    // Attempts times the acknowledgement wait, plus five answer waits.
    EXPECT_LE(p.Ms() - inicio, 5 * 3000 + 5 * kEsperaRespuestaMs + 200) << "round " << vuelta;
    EXPECT_LE(p.Linea()->BytesEsperando(), kMaximoBufferLinea);
  }
  return aceptadas;
}

TEST(Sacudida, serial_line_noise_never_crashes_hangs_or_passes_as_an_answer) {
  int aceptadas = 0;
  for (unsigned semilla : {1u, 2u, 3u}) aceptadas += Sacudir(false, semilla);
  EXPECT_GT(aceptadas, 10);
}

TEST(Sacudida, network_noise_never_crashes_hangs_or_passes_as_an_answer) {
  int aceptadas = 0;
  for (unsigned semilla : {4u, 5u, 6u}) aceptadas += Sacudir(true, semilla);
  EXPECT_GT(aceptadas, 10);
}

}  // namespace
}  // namespace vw
