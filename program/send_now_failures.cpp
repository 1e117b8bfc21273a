/*
 * Turns the report of one send into log lines in two passes. What was left out or warned of is
 * first gathered as notes, without touching the log's wording; a cut, if the report has one, is
 * then written as its own entry. The notes' entries are appended last, so the cut's entry leads
 * the result whatever else happened.
 */
#include "program/send_now_failures.h"

#include <algorithm>

#include "config/configured_clock.h"
#include "lists/list_texts.h"
#include "platform/runtime.h"
#include "session/session_notes.h"
#include "session/session_report.h"

namespace vw {

std::vector<std::string> LineasFallaEnvioAhora(const TablaTextos& textos, const FechaHora& ahora,
                                               const ConfiguracionReloj& registro, const InformeEnvio& informe,
                                               int idioma) {
  const std::string serie = registro[campo::NumeroSerie];
  const std::string ubicacion = registro[campo::Ubicacion];
  auto nota = [&](Nota clave, std::string dato, std::string dato2) {
    NotaSesion n;
    n.clave = clave;
    n.dato = std::move(dato);
    n.dato2 = std::move(dato2);
    n.tras = Antecedente::Ninguno;
    return n;
  };
  std::vector<NotaSesion> avisos;
  // The cap on lines named one by one: were it 5, 8 omitted lines would give 5 notes and then one
  // more counting the other 3. With none omitted, neither step adds a note.
  const size_t nombradas = std::min(informe.omitidas.size(), static_cast<size_t>(kLineasNombradas));
  for (size_t i = 0; i < nombradas; ++i)
    avisos.push_back(nota(NotaDeLinea(informe.omitidas[i].defecto), informe.archivo,
                          std::to_string(informe.omitidas[i].numero)));
  if (informe.omitidas.size() > nombradas)
    avisos.push_back(nota(Nota::LineasOmitidas, informe.archivo, std::to_string(informe.omitidas.size() - nombradas)));
  for (const AvisoInforme& a : informe.avisos) avisos.push_back(nota(NotaDeAviso(a.aviso), a.uno, a.dos));

  std::vector<std::string> lineas;
  if (informe.corte) {
    const DestinoReloj destino = LeerDestino(registro);
    // The link's address is host:port for a network clock, otherwise the record's port field
    // trimmed of blanks.
    NotaSesion corte = NotaDeEnlace(informe.eventos ? Nota::EventosRechazados : Nota::TarjetasRechazadas,
                                    *informe.corte, destino.EsRed(),
                                    destino.EsRed() ? destino.red.host + ":" + destino.red.puerto
                                                    : Trim(registro[campo::Puerto]));
    // Set once NotaDeEnlace has returned, so the note carries the file's name whatever that call
    // put there.
    corte.dato = informe.archivo;
    corte.tras = Antecedente::Ninguno;
    // Said as a session says it of the same send.
    corte.siguen.push_back(NotaQuedaLista(informe.eventos, informe.tomados, informe.aEnviar, informe.incompleta));
    const std::string motivo = TextoNota(corte, idioma);
    // A clock that answered and then failed is told apart from one that
    // never answered, as the session tells them.
    lineas.push_back(informe.respondio ? LineaFallaCon(ahora, serie, ubicacion, motivo, idioma)
                                       : LineaFallaNoComunica(textos, ahora, serie, ubicacion, motivo));
  }
  // The returned vector is a temporary that lives until the loop ends, so its strings can be moved
  // out.
  for (std::string& l : AvisosEnRegistroDeFallas(ahora, serie, ubicacion, avisos, idioma)) lineas.push_back(std::move(l));
  return lineas;
}

}  // namespace vw
