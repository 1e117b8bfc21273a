// The failures-log entry of a list sent now from the clocks editor that did
// not go whole: a clock that answered is one whose communication failed,
// one that never did is one that did not communicate, and the entry says
// how far the file went and what the clock holds: part of it, or what it
// had.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/clock_record.h"
#include "program/send_now_failures.h"

namespace vw {
namespace {

TEST(FallasEnvioAhora, the_entry_tells_a_clock_that_answered_and_how_far_the_file_went) {
  TablaTextos textos;
  CargarTextosFijos(textos);
  CargarEspanol(textos);
  ConfiguracionReloj registro = ConfiguracionNueva();
  registro[campo::NumeroSerie] = "00123";
  registro[campo::Puerto] = "IP";
  registro[campo::Telefono] = "127.0.0.1:3001";
  registro[campo::Ubicacion] = "Planta";
  const FechaHora ahora{2018, 8, 15, 11, 59, 3};

  ResultadoEnlace callado = Fallido(MotivoFallo::SinAcuse, 1, "510004", 4);
  callado.callado = true;
  const ResultadoEnlace rechazado = Fallido(MotivoFallo::SinAcuse, 1, "6", 4);
  const ResultadoEnlace cancelado = Fallido(MotivoFallo::Abortado, 1, "");
  const std::string falla = "15/08/2018 11:59 : Falla en la comunicaci\xF3n con 00123: Planta - ";
  const std::string lista = "el env\xEDo de la lista de tarjetas L.HAB se cort\xF3: ";
  const struct {
    const char* caso;
    bool eventos;
    ResultadoEnlace corte;
    bool respondio;
    bool incompleta;
    int64_t tomados;
    std::string linea;
  } casos[] = {
      {"silent after three cards", false, callado, true, true, 3,
       falla + lista + "el reloj no contest\xF3 al comando \"510004\" (4 intentos); el reloj tom\xF3 3 de sus 8 "
                       "tarjetas: su lista queda incompleta hasta el pr\xF3ximo env\xEDo"},
      {"silent from the first command", false, callado, false, true, 3,
       "15/08/2018 11:59 : No comunica con 00123: Planta - " + lista +
           "el reloj no contest\xF3 al comando \"510004\" (4 intentos); el reloj tom\xF3 3 de sus 8 tarjetas: su "
           "lista queda incompleta hasta el pr\xF3ximo env\xEDo"},
      {"the clear refused", false, rechazado, true, false, 0,
       falla + lista + "el reloj rechaz\xF3 el comando \"6\" (4 intentos); el reloj tom\xF3 0 de sus 8 tarjetas y "
                       "conserva la lista que ten\xED" "a"},
      {"events cancelled", true, cancelado, true, true, 3,
       falla + "el env\xEDo de los eventos L.HAB se cort\xF3: cancelado por el operador; el reloj tom\xF3 3 de sus 8 "
               "eventos: sus eventos quedan incompletos hasta el pr\xF3ximo env\xEDo"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    InformeEnvio informe;
    informe.eventos = c.eventos;
    informe.archivo = "L.HAB";
    informe.corte = c.corte;
    informe.respondio = c.respondio;
    informe.incompleta = c.incompleta;
    informe.tomados = c.tomados;
    informe.aEnviar = 8;
    EXPECT_EQ(LineasFallaEnvioAhora(textos, ahora, registro, informe, kIdiomaEspanol),
              std::vector<std::string>{c.linea});
  }
}

}  // namespace
}  // namespace vw
