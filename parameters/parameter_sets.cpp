/*
 * Picks the extension and ranges list of a technician's parameter set, and moves the set between a
 * file and the clock once the line is secured for that clock.
 */
#include "parameters/parameter_sets.h"

#include <filesystem>
#include <system_error>

namespace vw {

std::string ConjuntoParametros::Filtro() const {
  return "Archivo de Configuracion (*." + extension + ")|*." + extension;
}

ConjuntoParametros ConjuntoDe(bool total) {
  if (total) return {"pr2", "ParametrosASalvartipo2.dat"};
  return {"pr1", "ParametrosASalvartipo1.dat"};
}

bool ListaPresente(const Entorno& entorno, const ConjuntoParametros& conjunto) {
  std::error_code ec;
  // The error code overload makes a failed lookup count as absent instead of throwing.
  return std::filesystem::exists(entorno.Archivo(conjunto.lista), ec);
}

ResultadoArchivo TransferirConjunto(Enlace& e, const RelojEnMano& reloj, const ConjuntoParametros& conjunto,
                                    bool enviar, const std::string& archivo, const Cancelacion& cancelar,
                                    ResultadoEnlace* linea) {
  const ResultadoEnlace asegurada = AsegurarReloj(e, reloj, cancelar);
  // Copied before the early return, so the caller gets the line's result on failure too.
  if (linea) *linea = asegurada;
  if (!asegurada) return {false, asegurada.detalle};
  // Only reading needs the ranges list; sending works from the file alone.
  return enviar ? EnviarParametros(e, reloj.indice, archivo, cancelar)
                : SalvarParametros(e, reloj.indice, archivo, conjunto.lista, cancelar);
}

}  // namespace vw
