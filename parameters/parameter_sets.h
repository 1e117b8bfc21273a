#pragma once
// The technician's parameter sets: "Consg. Parametros" and "Enviar
// Parametros" (a .pr1 file, its ranges listed in ParametrosASalvartipo1.dat)
// and the total ones, "Consg. Parm. Total" and "Enviar Parm. Total" (a .pr2
// file, ParametrosASalvartipo2.dat).
#include <string>

#include "link/clock_in_hand.h"
#include "link/link_context.h"
#include "link/parameter_files.h"

namespace vw {

struct ConjuntoParametros {
  std::string extension;  // "pr1", "pr2"
  std::string lista;      // the ranges a set is read from the clock by
  // The file dialog's filter: "Archivo de Configuracion (*.pr1)|*.pr1".
  std::string Filtro() const;
};
ConjuntoParametros ConjuntoDe(bool total);

// The ranges list of the set is in the program folder (a set cannot be
// read from the clock without it).
bool ListaPresente(const Entorno& entorno, const ConjuntoParametros& conjunto);

// Sends the set in `archivo` to the clock (EnviarParametros), or reads the
// listed ranges from the clock into `archivo` (SalvarParametros), on the
// clock's line; nothing when it cannot be made the clock's (the reason in
// `motivo`, and in `linea`, when given, AsegurarReloj's result).
ResultadoArchivo TransferirConjunto(Enlace& e, const RelojEnMano& reloj, const ConjuntoParametros& conjunto,
                                    bool enviar, const std::string& archivo, const Cancelacion& cancelar,
                                    ResultadoEnlace* linea = nullptr);

}  // namespace vw
