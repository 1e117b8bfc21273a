#pragma once
// What the administration window does with a module, each as one call over
// the module exchange: parameters, the terminal id, the user list, the
// scans of an enrolment and a verification, template download, upload and
// commit, deletions. Every loop is bounded: a module that stops answering
// ends the operation with a failure the window shows.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "fingerprint/module_exchange.h"
#include "fingerprint/module_parameters.h"

namespace vw::huella {

inline constexpr std::size_t kMaximoUsuariosLista = 12000;
// A download that gets replies but no usable block, and an upload whose
// record keeps being refused, give up after this many tries of one template.
inline constexpr int kReintentosTemplate = 5;
// What the module holds of a person is read after an upload it left
// unanswered; the read gives up after this many tries of one template
// that got nothing back.
inline constexpr int kFallasComprobacion = 2;
// Reads of what the module holds of a person before reads that do not
// agree are given up as uncertain.
inline constexpr int kLecturasComprobacion = 3;
// A line that keeps bringing bytes of earlier answers is let go after
// this many times a reply's wait.
inline constexpr int kEsperasDeSilencio = 5;
// Scan replies awaited at the most in one dialogue (each within its 15 s).
inline constexpr int kRespuestasEscaneo = 12;
// The first identifier the disk-template check may borrow: above every
// person's (1 to 2000000000), so no real user is ever touched.
inline constexpr uint32_t kPrimerIdTemporal = 2000000001u;

struct UsuarioModulo {
  uint32_t id = 0;
  int templates = 0;
};

struct ListaModulo {
  bool leida = false;            // every page came
  // A page was answered, but what came of it could not be read: a count
  // beyond a page, ids cut short or missing, a reply that came garbled.
  bool ilegible = false;
  std::vector<UsuarioModulo> usuarios;  // in the module's order
  int templates = 0;             // ids listed
  bool completa = true;          // false: more distinct ids than the list holds
};

// What one scan dialogue ended in.
enum class FinEscaneo {
  Hecho,       // enrolment: two placements accepted; verification: a verdict
  Fallido,     // enrolment refused (0x63, 0x6B, 0x6C, 0x6D)
  Lleno,       // 0x72
  SinRespuesta,
};
struct ResultadoEscaneo {
  FinEscaneo fin = FinEscaneo::SinRespuesta;
  uint8_t bandera = 0;   // the last reply's flag
  int calidad = 0;       // enrolment: the low byte of the last reply's size
  // Replies that came again, byte for byte, as a line or relay that
  // delivers a packet twice: not taken for the module's next step.
  int repetidas = 0;
  ResultadoEnlace enlace;
};

// The notice over the hand picture during a scan.
enum class AvisoEscaneo { PongaElDedo, SaqueElDedo, Oculto };

// How an upload of templates (or of one) ended.
enum class FinSubida {
  Completa,      // every record stored
  Lleno,         // the module has no room (0x72)
  Rechazada,     // a record refused with another flag, every try
  SinRespuesta,  // the module stopped answering (or the operator cancelled)
  Parada,        // "Parar"
  // Read back (after an upload left unanswered, or once the line gave
  // reason to doubt the answers), the module holds of the person something
  // else than each record it was said to store, once.
  Discordante,
  // Read back, what the module holds of the person could not be made sure:
  // reads the line may have garbled did not agree.
  Incierta,
};
struct ResultadoSubida {
  int guardados = 0;  // records stored, the first ones
  FinSubida fin = FinSubida::Completa;
  // The module may hold more of the person than the records stored, or
  // other than them: an upload went unanswered, or the module's answers
  // were not checked against what it holds, and what it holds could not be
  // read; or it holds something else than what was sent.
  bool dudosa = false;
};

// How a read of every template of a person ended.
enum class FinLectura {
  Leida,
  SinRespuesta,  // the module stopped answering (or the operator cancelled)
  Parada,        // "Parar"
  Incierta,      // reads the line may have garbled did not agree
};
struct LecturaTemplates {
  FinLectura fin = FinLectura::SinRespuesta;
  std::string templates;  // 384 bytes and LF each, in the module's order
  // Nothing came but the answers asked for, and nothing was asked again.
  bool limpia = true;
  explicit operator bool() const { return fin == FinLectura::Leida; }
};

// How a delete of one user ended.
enum class FinBorrado {
  Confirmado,    // done (0x61), or the module holds no such user (0x69)
  Rechazado,     // answered with another flag: the user may still be there
  SinRespuesta,  // the module did not answer (or the operator cancelled)
};

class OperacionesModulo {
 public:
  // The window's conversation counts what it finds on the line before a
  // request, unasked.
  OperacionesModulo(Enlace& e, const Cancelacion& cancelar) : e_(e), cancelar_(cancelar) { c_.mirarLinea = true; }

  ConversacionModulo& Conversacion() { return c_; }
  void Equipo(int indice) { c_.indice = indice; }
  void Terminal(uint32_t dir) { c_.DirSensor = dir; }
  uint32_t Terminal() const { return c_.DirSensor; }
  // The failure of the last exchange that failed, and how many failed
  // (the operator's cancel apart) since the conversation began.
  const ResultadoEnlace& UltimoFallo() const { return ultimoFallo_; }
  int Fallos() const { return fallos_; }

  std::optional<uint32_t> LeerParametro(int id);
  // Writes one parameter. Writing the terminal id (109) makes it the id
  // the next packets carry, once the module confirmed it.
  bool PonerParametro(int id, uint32_t valor);
  // Reads the 13 parameters in their order; false (table untouched) when
  // the first read gets no answer. A later read that fails keeps the row's
  // value as the table held it.
  bool TraerParametrosSensor(std::vector<FilaParametro>& tabla);
  bool Preset(const std::vector<FilaParametro>& preset);
  // Writes the table as "Send Module Config" does, then command 0x02.
  bool EnviarParametros(const std::vector<FilaParametro>& tabla);
  // The terminal id the module answers with (command 0x85).
  std::optional<uint32_t> LeerDireccionSensor();

  ListaModulo LeerUsuariosDelSensor(const std::function<void(int)>& progreso = {});
  // Every template of the id; true only when the module confirmed it.
  bool EliminarHuella(uint32_t id) { return BorrarUsuario(id) == FinBorrado::Confirmado; }
  FinBorrado BorrarUsuario(uint32_t id);
  bool BorrarTodas();

  // Enrolment (0x05) or verification (0x08) of an id, from the first
  // request to the result, the notice following the replies.
  ResultadoEscaneo Escanear(uint8_t comando, uint32_t id, const std::function<void(AvisoEscaneo)>& aviso = {});
  bool Descartar();       // 0x24
  bool CerrarEnrolamiento();  // 0xD0
  bool FijarEnrolamiento();   // 0x23

  // One read of every template of the id, in the module's order. A
  // template is taken only from the answer to its own request: a reply of
  // the module to a template request, naming the person (or no one) and
  // announcing a template, and behind it a whole block with no such reply
  // run into it and no template taken before in this read (or one that is
  // so once more when asked again over a quiet line: the module holds it
  // twice). Anything else (an answer the line brought again, another
  // person's, a block cut short) is dropped, the line left to go quiet,
  // and the template asked again, up to kReintentosTemplate tries, of
  // which `silencios` at most get nothing back; `parar` is read after each
  // template. A read that ends so is not `limpia`.
  LecturaTemplates BajarTemplates(uint32_t id, const bool* parar = nullptr,
                                  const std::function<void()>& porTemplate = {}, int silencios = kReintentosTemplate);
  // The same, the templates alone; nothing when the read did not end.
  std::optional<std::string> BajarTemplate(uint32_t id, const bool* parar = nullptr,
                                           const std::function<void()>& porTemplate = {},
                                           int silencios = kReintentosTemplate);
  // What the module holds of the id, read until it can be trusted: a read
  // that went clean, one that gives what `esperado` looks for, or one that
  // agrees with the read before it, the line left to go quiet before each
  // read again. Reads that keep disagreeing end as Incierta.
  LecturaTemplates LeerTemplatesComprobados(uint32_t id, const std::function<bool(std::string_view)>& esperado,
                                            const bool* parar = nullptr, int silencios = kReintentosTemplate);
  // Waits until the line brought nothing for as long as a reply may take,
  // dropping what it brings (answers come late or twice); a line that
  // keeps bringing bytes is let go after kEsperasDeSilencio times that.
  // A failure when the operator cancelled or the line is gone.
  ResultadoEnlace Acallar();
  // The older download (0x14); id 0: the template enrolled last.
  std::string BajarTemplateOld(uint32_t id);
  // Stores one record under an id the module holds nothing of.
  bool EnrolarByTemplate(uint32_t id, std::string_view registro);
  // Uploads every record under an id the module holds nothing of (its
  // holder deletes it first). An upload is never sent twice blindly: the
  // module would store it twice. One left unanswered is looked for in what
  // the module holds of the id: stored, the upload goes on; not there, it
  // goes again. A refused record goes again too, up to kReintentosTemplate
  // tries, or until `parar`; a full or silent module ends the upload at
  // once.
  //
  // An answer to an upload does not name the upload it answers: one the
  // line brought twice is taken for a later upload's, whose own answer then
  // comes after its wait. The module answers in order, so once every
  // upload was answered, the answer to one more request (whether the module
  // holds a template past the records stored: it must not) comes after
  // theirs. When every answer came clean, in time and alone, and that one
  // says nothing more is there, the answers were each their upload's.
  // Otherwise (an answer late, refused, garbled, unasked or more than there
  // were uploads, an upload sent again) what the module holds of the id is
  // read back once the line went quiet: holding anything else than each
  // record stored, once, a completed upload is Discordante (or Lleno, when
  // it holds fewer and has no room left), and a full or refused one
  // `dudosa`. Reads that keep disagreeing leave it Incierta.
  ResultadoSubida EnrolarIde(uint32_t id, std::string_view templates, const bool* parar = nullptr,
                             const std::function<void()>& porTemplate = {});
  // An id above the persons' range the module does not hold.
  std::optional<uint32_t> IdTemporalLibre();

 private:
  RespuestaModulo Pedir(uint8_t comando, uint32_t param, uint32_t size, uint8_t flag, Esperado esperado,
                        std::string_view adicional = {});
  RespuestaModulo Esperar(Esperado esperado);
  RespuestaModulo Anotar(RespuestaModulo r);
  // Where the line's count of exchanges that did not go clean, and the
  // count of requests sent over bytes nobody asked for, stood.
  struct MarcaLinea {
    int64_t irregulares = 0;
    int64_t sucia = 0;
  };
  MarcaLinea Marca() const;
  bool Movio(const MarcaLinea& m) const;
  // Whether the module holds a template of the id past the first `n` (the
  // answer to template n); nothing when that answer did not come.
  std::optional<bool> HayTemplateTras(uint32_t id, int n);
  // What the module holds of the id (into `leidos`) after uploads whose
  // answers the line gave reason to doubt; `enviados`, the records said
  // stored, is what a read that need not be read again gives.
  FinLectura Releer(uint32_t id, std::string_view enviados, std::string& leidos);
  // One record, after `previos` (what the module holds of the id).
  struct SubidaDeRegistro {
    FinSubida fin = FinSubida::Completa;  // Completa when stored
    bool dudosa = false;                  // the module may hold it all the same
    bool comprobada = false;              // its answer did not come: what the module holds was read
    RespuestaModulo sinRespuesta;         // the upload unanswered, found not stored
  };
  SubidaDeRegistro SubirTemplate(uint32_t id, std::string_view registro, std::string_view previos);

  Enlace& e_;
  const Cancelacion& cancelar_;
  ConversacionModulo c_;
  ResultadoEnlace ultimoFallo_;
  int fallos_ = 0;
};

}  // namespace vw::huella
