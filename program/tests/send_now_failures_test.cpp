// The failures-log entry of a list sent now from the clocks editor that did
// not go whole: a clock that answered is one whose communication failed,
// one that never did is one that did not communicate, and when the clock
// may hold part of the file the entry says how far it went.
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
  const std::string lista = "el reloj no tom\xF3 la lista de tarjetas L.HAB: ";
  const struct {
    const char* caso;
    bool eventos;
    ResultadoEnlace corte;
    bool respondio;
    bool incompleta;
    std::string linea;
  } casos[] = {
      {"silent after three cards", false, callado, true, true,
       falla + lista + "el reloj no contest\xF3 al comando \"510004\" (4 intentos); el reloj tom\xF3 3 de sus 8 "
                       "tarjetas: su lista queda incompleta hasta el pr\xF3ximo env\xEDo"},
      {"silent from the first command", false, callado, false, true,
       "15/08/2018 11:59 : No comunica con 00123: Planta - " + lista +
           "el reloj no contest\xF3 al comando \"510004\" (4 intentos); el reloj tom\xF3 3 de sus 8 tarjetas: su "
           "lista queda incompleta hasta el pr\xF3ximo env\xEDo"},
      {"the clear refused", false, rechazado, true, false,
       falla + lista + "el reloj rechaz\xF3 el comando \"6\" (4 intentos)"},
      {"events cancelled", true, cancelado, true, true,
       falla + "el reloj no tom\xF3 los eventos L.HAB: cancelado por el operador; el reloj tom\xF3 3 de sus 8 "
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
    informe.tomados = 3;
    informe.aEnviar = 8;
    EXPECT_EQ(LineasFallaEnvioAhora(textos, ahora, registro, informe, kIdiomaEspanol),
              std::vector<std::string>{c.linea});
  }
}

}  // namespace
}  // namespace vw
