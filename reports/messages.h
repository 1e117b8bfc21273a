#pragma once
// Messages of the attendance reports that the text table has no slot for,
// in the program's three languages. "%1" stands for the argument.
#include <string>
#include <string_view>

namespace vw {

enum class MensajeInformes {
  CorreccionesNoGuardadas,  // %1 the files that kept their old content
  ObservacionInvalida,
  DiariosIlegibles,         // %1 the files
  ArchivoNoGrabado,         // %1 the output file
  ImpresionFallida,         // %1 why
  TodosLosRelojes,          // the day list counts every clock
  RelojesDePresentismo,     // the day list counts the presence clocks only
  PeriodoLargo,             // a period longer than 31 days was chosen
  EsperandoDiarios,         // a save waits for another copy writing the daily files
  HoraInvalida,             // %1 the time typed
  SinHorario,               // %1 the employee: no schedule, so no punch is placed and no hours computed
  NadieMarcado,             // a file output with no employee ticked: nothing written
};

// The text in the language (0 Spanish, 1 Portuguese, 2 English; Spanish for
// any other), Windows-1252.
std::string TextoInformes(MensajeInformes m, int idioma, std::string_view a1 = {});

}  // namespace vw
