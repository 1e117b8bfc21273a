#include "fingerprint/module_operations.h"

#include <algorithm>
#include <unordered_map>

#include "fingerprint/commands.h"
#include "fingerprint/template_file.h"

namespace vw::huella {

RespuestaModulo OperacionesModulo::Anotar(RespuestaModulo r) {
  if (!r) {
    ultimoFallo_ = r.resultado;
    if (!r.resultado.Cancelado()) ++fallos_;
  }
  return r;
}

RespuestaModulo OperacionesModulo::Pedir(uint8_t comando, uint32_t param, uint32_t size, uint8_t flag,
                                         Esperado esperado, std::string_view adicional) {
  return Anotar(PedirAlModulo(e_, c_, comando, param, size, flag, adicional, esperado, cancelar_));
}

RespuestaModulo OperacionesModulo::Esperar(Esperado esperado) {
  return Anotar(EsperarDelModulo(e_, c_, esperado, cancelar_));
}

std::optional<uint32_t> OperacionesModulo::LeerParametro(int id) {
  const RespuestaModulo r = Pedir(comando::LeerParametro, 0, 0, static_cast<uint8_t>(id), Esperado::Respuesta());
  if (!r) return std::nullopt;
  return r.paquete->size;
}

bool OperacionesModulo::PonerParametro(int id, uint32_t valor) {
  const RespuestaModulo r =
      Pedir(comando::PonerParametro, 0, valor, static_cast<uint8_t>(id), Esperado::Respuesta());
  if (!r) return false;
  if (id == kParametroTerminal) {
    // The packets follow the new id only once the module took it.
    if (r.Flag() != bandera::Exito) return false;
    c_.DirSensor = valor;
  }
  return true;
}

bool OperacionesModulo::TraerParametrosSensor(std::vector<FilaParametro>& tabla) {
  const auto& defs = ParametrosModulo();
  const auto primero = LeerParametro(defs.front().id);
  if (!primero) return false;
  std::vector<FilaParametro> nueva(defs.size());
  for (std::size_t i = 0; i < defs.size(); ++i) {
    nueva[i].id = defs[i].id;
    std::optional<uint32_t> v = i == 0 ? primero : LeerParametro(defs[i].id);
    if (!v) {
      for (const FilaParametro& f : tabla)
        if (f.id == defs[i].id) v = f.valor;
    }
    nueva[i].valor = v.value_or(i > 0 ? nueva[i - 1].valor : 0);
  }
  tabla = std::move(nueva);
  return true;
}

bool OperacionesModulo::Preset(const std::vector<FilaParametro>& preset) {
  for (const FilaParametro& f : preset)
    if (!PonerParametro(f.id, f.valor)) return false;
  return true;
}

bool OperacionesModulo::EnviarParametros(const std::vector<FilaParametro>& tabla) {
  bool ok = true;
  for (const FilaParametro& f : EscriturasDeTabla(tabla)) ok = PonerParametro(f.id, f.valor) && ok;
  return Pedir(comando::GuardarParametros, 0, 0, 0, Esperado::Respuesta()).resultado.RespuestaOk && ok;
}

std::optional<uint32_t> OperacionesModulo::LeerDireccionSensor() {
  const RespuestaModulo r = Pedir(comando::LeerDireccion, 0, 30, 0, Esperado::Bloque(kLargoDireccion));
  if (!r || r.bloque.size() < 3) return std::nullopt;
  const uint32_t id = static_cast<uint8_t>(r.bloque[1]) | static_cast<uint8_t>(r.bloque[2]) << 8;
  c_.DirSensor = id;
  return id;
}

ListaModulo OperacionesModulo::LeerUsuariosDelSensor(const std::function<void(int)>& progreso) {
  ListaModulo lista;
  const auto total = LeerParametro(kParametroTemplates);
  if (!total || *total == 0) return lista;
  std::unordered_map<uint32_t, std::size_t> indices;
  // The module answered, and what it gave cannot be read: garbled or cut
  // short (its reply, or the ids after it), or a count beyond a page.
  // Silence, the line's failure or the operator's cancel is none of that.
  const auto fallida = [](const RespuestaModulo& r, bool respondio) {
    ListaModulo l;
    const MotivoFallo m = r.resultado.motivo;
    l.ilegible = m == MotivoFallo::RespuestaBccErroneo || m == MotivoFallo::RespuestaMalEnmarcada ||
                 m == MotivoFallo::RespuestaSobredimensionada || (respondio && m == MotivoFallo::SinRespuesta);
    return l;
  };
  for (uint32_t pagina = 0;; ++pagina) {
    const RespuestaModulo r = Pedir(comando::ListarUsuarios, pagina, kIdsPorPagina, 0, Esperado::Respuesta());
    if (!r) return fallida(r, false);
    const uint32_t c = r.paquete->param;
    if (c > kIdsPorPagina) {
      ListaModulo l;
      l.ilegible = true;
      return l;
    }
    if (c > 0) {
      const RespuestaModulo ids = Esperar(Esperado::Bloque(4 * c));
      if (!ids) return fallida(ids, true);
      for (uint32_t k = 0; k < c; ++k) {
        const uint32_t id = XF4E1(ids.bloque, 1 + 4 * k);
        ++lista.templates;
        auto it = indices.find(id);
        if (it != indices.end()) {
          ++lista.usuarios[it->second].templates;
        } else if (lista.usuarios.size() < kMaximoUsuariosLista) {
          indices.emplace(id, lista.usuarios.size());
          lista.usuarios.push_back({id, 1});
        } else {
          lista.completa = false;
        }
      }
    }
    if (progreso) progreso(static_cast<int>(c == 0 ? 1 : c * (pagina + 1)));
    if (c < kIdsPorPagina) break;
  }
  lista.leida = true;
  return lista;
}

FinBorrado OperacionesModulo::BorrarUsuario(uint32_t id) {
  const RespuestaModulo r = Pedir(comando::BorrarUsuario, id, 0, 0, Esperado::Respuesta());
  if (!r) return FinBorrado::SinRespuesta;
  return r.Flag() == bandera::Exito || r.Flag() == bandera::NoExiste ? FinBorrado::Confirmado : FinBorrado::Rechazado;
}

bool OperacionesModulo::BorrarTodas() {
  return Pedir(comando::BorrarTodos, 0, 0, 0, Esperado::Respuesta()).resultado.RespuestaOk;
}

ResultadoEscaneo OperacionesModulo::Escanear(uint8_t comando, uint32_t id,
                                             const std::function<void(AvisoEscaneo)>& aviso) {
  ResultadoEscaneo res;
  const bool enrolar = comando == comando::EnrolarPorEscaneo;
  if (aviso) aviso(AvisoEscaneo::PongaElDedo);
  int aceptadas = 0;
  bool escuchando = false;  // a 0x62 came: the module goes on by itself
  // The replies taken in this dialogue. Each step of the module answers
  // with a reply of its own (the second placement's carries its quality):
  // one that comes again byte for byte was delivered twice, and taking it
  // for the next step would end an enrolment on the first placement's
  // reply, with its quality 0.
  std::vector<std::string> tomadas;
  for (int n = 0; n < kRespuestasEscaneo; ++n) {
    const RespuestaModulo r = escuchando ? Esperar(Esperado::Respuesta())
                                         : Pedir(comando, id, 0, bandera::Escanear, Esperado::Respuesta());
    res.enlace = r.resultado;
    if (!r) {
      res.fin = FinEscaneo::SinRespuesta;
      if (aviso) aviso(AvisoEscaneo::Oculto);
      return res;
    }
    if (std::find(tomadas.begin(), tomadas.end(), r.bloque) != tomadas.end()) {
      ++res.repetidas;
      continue;
    }
    tomadas.push_back(r.bloque);
    res.bandera = r.Flag();
    switch (r.Flag()) {
      case bandera::SigueOtra:
        escuchando = true;
        if (aviso) aviso(AvisoEscaneo::SaqueElDedo);
        continue;
      case bandera::Exito:
        if (!enrolar) {
          res.fin = FinEscaneo::Hecho;
          return res;
        }
        ++aceptadas;
        if (aceptadas == 1) {
          if (aviso) aviso(AvisoEscaneo::PongaElDedo);
          continue;
        }
        res.calidad = static_cast<int>(r.paquete->size & 0xFF);
        res.fin = FinEscaneo::Hecho;
        if (aviso) aviso(AvisoEscaneo::Oculto);
        return res;
      case bandera::FallaEscaneo:
      case bandera::Reintente:
      case bandera::TiempoAgotado:
      case bandera::EnrolamientoFallido:
        res.fin = enrolar ? FinEscaneo::Fallido : FinEscaneo::Hecho;
        if (aviso && enrolar) aviso(AvisoEscaneo::Oculto);
        return res;
      case bandera::EnrolamientoRechazado:
        res.fin = enrolar ? FinEscaneo::Lleno : FinEscaneo::Hecho;
        return res;
      default:
        if (!enrolar) {
          res.fin = FinEscaneo::Hecho;  // a verdict of its own: shown as unknown
          return res;
        }
        continue;
    }
  }
  res.fin = FinEscaneo::SinRespuesta;
  if (aviso) aviso(AvisoEscaneo::Oculto);
  return res;
}

bool OperacionesModulo::Descartar() {
  return Pedir(comando::DescartarEnrolamiento, 0, 0, 0, Esperado::Respuesta()).resultado.RespuestaOk;
}
bool OperacionesModulo::CerrarEnrolamiento() {
  return Pedir(comando::CerrarEnrolamiento, 0, 0, 0, Esperado::Respuesta()).resultado.RespuestaOk;
}
bool OperacionesModulo::FijarEnrolamiento() {
  return Pedir(comando::FijarEnrolamiento, 0, 0, 0, Esperado::Respuesta()).resultado.RespuestaOk;
}

OperacionesModulo::MarcaLinea OperacionesModulo::Marca() const {
  return {e_.estado.tardias.irregulares, c_.lineaSucia};
}

bool OperacionesModulo::Movio(const MarcaLinea& m) const {
  return e_.estado.tardias.irregulares != m.irregulares || c_.lineaSucia != m.sucia;
}

ResultadoEnlace OperacionesModulo::Acallar() {
  // Short looks, so the quiet is counted from the last byte that came.
  constexpr int kMirasPorEspera = 4;
  const int64_t mira = EsperaDeComandoMs(comando::BajarTemplate) / kMirasPorEspera;
  int quietas = 0;
  for (int i = 0; i < kEsperasDeSilencio * kMirasPorEspera && quietas < kMirasPorEspera; ++i) {
    std::string descartes;
    const ResultadoEnlace r = DescartarRespuestasTardias(e_, c_.indice, mira, descartes, cancelar_);
    if (!r) return r;
    quietas = descartes.empty() ? quietas + 1 : 0;
  }
  return Logrado(c_.indice, "");
}

namespace {

// A wait's or a line's failure, as the module's exchanges have it.
RespuestaModulo ComoRespuesta(ResultadoEnlace r) {
  RespuestaModulo m;
  m.resultado = std::move(r);
  return m;
}

// The size a reply announcing a template carries: the 384 template bytes,
// and 65536.
constexpr uint32_t kSizeRespuestaTemplate = 65536 + kLargoTemplate;

// Whether `p` is the module's reply to a request for a template of person
// `id`: its terminal and command, the person in param (or no one: a module
// that does not say), and "no such template" or a template announced. A
// reply that names another person, or says else, answers another request
// (or is the front of a block where a reply should be).
bool RespuestaDeTemplate(const Paquete& p, uint32_t terminal, uint32_t id) {
  if (p.terminal != (terminal & 0xFFFF) || p.comando != comando::BajarTemplate) return false;
  if (p.param != id && p.param != 0) return false;
  return p.flag == bandera::NoExiste || (p.flag == bandera::Exito && p.size == kSizeRespuestaTemplate);
}

// Whether such a reply lies inside a block, past its first byte: the block
// was cut short and the next answer ran into it, or began inside another
// answer. The 15 bytes that open a block are the module's own and are not
// looked at.
bool LlevaRespuestaDeTemplate(std::string_view bloque, uint32_t terminal, uint32_t id) {
  for (std::size_t k = 1; k + kLargoPaquete <= bloque.size(); ++k) {
    if (bloque[k] != kInicioPaquete) continue;
    const auto p = LeerPaquete(bloque.substr(k, kLargoPaquete));
    if (p && RespuestaDeTemplate(*p, terminal, id)) return true;
  }
  return false;
}

}  // namespace

LecturaTemplates OperacionesModulo::BajarTemplates(uint32_t id, const bool* parar,
                                                   const std::function<void()>& porTemplate, int silenciosMaximos) {
  LecturaTemplates l;
  const MarcaLinea marca = Marca();
  std::vector<std::string> tomados;  // the templates taken, each a copy's mark
  uint32_t k = 0;
  // Tries of template k that failed: all told, and those that got nothing
  // (a module that stops answering is not waited for more than
  // `silenciosMaximos` times).
  int intentos = 0;
  int silencios = 0;
  bool copiaVista = false;  // template k came as a copy of one taken: asked again over a quiet line
  // The last exchange that failed, said should the read give up.
  RespuestaModulo ultimoFallo =
      ComoRespuesta(Fallido(MotivoFallo::SinRespuesta, c_.indice, "paquete 89", 0, "bloque ajeno"));
  // Something came that was not template k, or nothing did: the line goes
  // quiet and k is asked again. False: the read ends (the operator
  // cancelled, the line is gone). Only a read that gives up is a failure
  // to say; one that got over it is not.
  const auto otraVez = [&](RespuestaModulo r) {
    ++intentos;
    l.limpia = false;
    if (!r) {
      if (r.resultado.motivo == MotivoFallo::SinRespuesta) ++silencios;
      ultimoFallo = std::move(r);
    }
    if (ultimoFallo.resultado.Cancelado()) {
      Anotar(std::move(ultimoFallo));
      return false;
    }
    RespuestaModulo quieta = ComoRespuesta(Acallar());
    if (quieta) return true;
    Anotar(std::move(quieta));
    return false;
  };
  while (true) {
    if (parar && *parar) {
      l.fin = FinLectura::Parada;
      return l;
    }
    if (silencios >= silenciosMaximos || intentos >= kReintentosTemplate) {
      Anotar(std::move(ultimoFallo));
      return l;
    }
    RespuestaModulo r = PedirAlModulo(e_, c_, comando::BajarTemplate, id, 1000 + 65536 * k, bandera::PedirTemplate,
                                      {}, Esperado::Respuesta(), cancelar_);
    if (!r) {
      if (!otraVez(std::move(r))) return l;
      continue;
    }
    if (!RespuestaDeTemplate(*r.paquete, c_.DirSensor, id)) {
      // Another person's answer, or part of a block where the reply
      // should be: what follows it is no answer to this request either.
      if (!otraVez(std::move(r))) return l;
      continue;
    }
    if (r.Flag() == bandera::NoExiste) {
      l.fin = FinLectura::Leida;
      l.limpia = l.limpia && !Movio(marca);
      return l;
    }
    RespuestaModulo datos = EsperarDelModulo(e_, c_, Esperado::Bloque(kLargoPaqueteTemplate), cancelar_);
    // The module is told the template came, whatever came.
    PedirAlModulo(e_, c_, comando::BajarTemplate, id, 0, bandera::AcusarTemplate, {}, Esperado::Nada(), cancelar_);
    const bool entero = datos && datos.bloque.size() == kLargoPaqueteTemplate &&
                        !LlevaRespuestaDeTemplate(datos.bloque, c_.DirSensor, id);
    std::string t = entero ? datos.bloque.substr(kLargoPaquete, kLargoTemplate) : std::string();
    // A template taken before in this read comes again: the line brought
    // an earlier answer again, or the module holds it twice. Asked again
    // over a quiet line, what comes is the module's.
    const bool copia = entero && !copiaVista && std::find(tomados.begin(), tomados.end(), t) != tomados.end();
    if (!entero || copia) {
      if (!otraVez(std::move(datos))) return l;
      copiaVista = copia;
      continue;
    }
    intentos = 0;
    silencios = 0;
    copiaVista = false;
    l.templates += t + '\n';
    tomados.push_back(std::move(t));
    ++k;
    if (porTemplate) porTemplate();
  }
}

std::optional<std::string> OperacionesModulo::BajarTemplate(uint32_t id, const bool* parar,
                                                                            const std::function<void()>& porTemplate,
                                                            int silenciosMaximos) {
  LecturaTemplates l = BajarTemplates(id, parar, porTemplate, silenciosMaximos);
  if (!l) return std::nullopt;
  return std::move(l.templates);
}

LecturaTemplates OperacionesModulo::LeerTemplatesComprobados(uint32_t id,
                                                             const std::function<bool(std::string_view)>& esperado,
                                                             const bool* parar, int silencios) {
  LecturaTemplates antes;
  for (int lectura = 0; lectura < kLecturasComprobacion; ++lectura) {
    if (lectura > 0) {
      if (RespuestaModulo quieta = ComoRespuesta(Acallar()); !quieta) {
        Anotar(std::move(quieta));
        antes.fin = FinLectura::SinRespuesta;
        return antes;
      }
    }
    LecturaTemplates l = BajarTemplates(id, parar, {}, silencios);
    if (!l || l.limpia || (esperado && esperado(l.templates))) return l;
    if (lectura > 0 && l.templates == antes.templates) return l;
    antes = std::move(l);
  }
  antes.fin = FinLectura::Incierta;
  return antes;
}

std::string OperacionesModulo::BajarTemplateOld(uint32_t id) {
  std::string templates;
  RespuestaModulo r = Pedir(comando::LeerTemplatesAnterior, id, 0, 0, Esperado::Respuesta());
  for (int n = 0; r && n < 2 * 10 + 1; ++n) {
    if (r.Flag() == bandera::NoExiste) break;
    const uint32_t s = r.paquete->size;
    if (s == 0 || s > 4096) break;
    RespuestaModulo datos = Esperar(Esperado::Bloque(s + 1));
    if (!datos) break;
    // The reply again where the template should begin: a line that
    // delivered it twice. The template follows the copy.
    if (datos.bloque.starts_with(r.bloque)) {
      const RespuestaModulo resto = Esperar(Esperado::Bloque(r.bloque.size()));
      if (!resto) break;
      datos.bloque = datos.bloque.substr(r.bloque.size()) + resto.bloque;
    }
    templates += datos.bloque;
    if (r.Flag() == bandera::Exito) break;
    r = Esperar(Esperado::Respuesta());
  }
  return templates;
}

namespace {

// The templates of a run of records (384 bytes and LF each), sorted: what
// a module holding each of them once holds, in whatever order.
std::vector<std::string_view> TemplatesOrdenados(std::string_view registros) {
  std::vector<std::string_view> t;
  for (std::size_t p = 0; p + kLargoRegistroTemplate <= registros.size(); p += kLargoRegistroTemplate)
    t.push_back(registros.substr(p, kLargoTemplate));
  std::sort(t.begin(), t.end());
  return t;
}

}  // namespace

OperacionesModulo::SubidaDeRegistro OperacionesModulo::SubirTemplate(uint32_t id, std::string_view registro,
                                                                    std::string_view previos) {
  SubidaDeRegistro s;
  // Sent once: each upload the module takes is stored again.
  RespuestaModulo r = PedirUnaVezAlModulo(e_, c_, comando::EnrolarTemplate, id, kLargoRegistroTemplate,
                                          bandera::Escanear, registro, cancelar_);
  if (r && r.Flag() == bandera::SigueOtra) {
    // The record was read: the upload is stored once one more reply comes.
    r = EsperarDelModulo(e_, c_, Esperado::Respuesta(), cancelar_);
    if (r) return s;
  } else if (r) {
    if (r.Flag() == bandera::EnrolamientoRechazado) s.fin = FinSubida::Lleno;
    else if (r.Flag() != bandera::Exito) s.fin = FinSubida::Rechazada;
    return s;
  }
  s.fin = FinSubida::SinRespuesta;
  s.comprobada = true;
  if (r.resultado.Cancelado()) {
    // Nothing more is asked of the module once the operator cancelled.
    Anotar(std::move(r));
    s.dudosa = true;
    return s;
  }
  // Unanswered, or answered unreadably: the module may or may not have
  // stored it. What it holds of the id says which; a module that went
  // silent is not waited for as long as a download of its own would be.
  const std::string todos = std::string(previos) + std::string(registro);
  const auto conEl = TemplatesOrdenados(todos);
  const auto sinEl = TemplatesOrdenados(previos);
  const LecturaTemplates tiene = LeerTemplatesComprobados(
      id,
      [&](std::string_view t) {
        const auto enModulo = TemplatesOrdenados(t);
        return enModulo == conEl || enModulo == sinEl;
      },
      nullptr, kFallasComprobacion);
  if (!tiene) {
    if (tiene.fin == FinLectura::Incierta) s.fin = FinSubida::Incierta;
    s.dudosa = true;
    return s;
  }
  const auto enModulo = TemplatesOrdenados(tiene.templates);
  if (enModulo == conEl) {
    s.fin = FinSubida::Completa;
  } else if (enModulo == sinEl) {
    s.sinRespuesta = std::move(r);  // not there: it may go again
  } else {
    s.fin = FinSubida::Discordante;
    s.dudosa = true;
  }
  return s;
}

bool OperacionesModulo::EnrolarByTemplate(uint32_t id, std::string_view registro) {
  return SubirTemplate(id, registro, {}).fin == FinSubida::Completa;
}

std::optional<bool> OperacionesModulo::HayTemplateTras(uint32_t id, int n) {
  // Sent once, and waited for as long as an upload: a slow module's answer
  // is not met with another request, whose answer would follow it.
  const RespuestaModulo r =
      PedirUnaVezAlModulo(e_, c_, comando::BajarTemplate, id, 1000 + 65536 * static_cast<uint32_t>(n),
                          bandera::PedirTemplate, {}, cancelar_);
  if (!r || !RespuestaDeTemplate(*r.paquete, c_.DirSensor, id)) return std::nullopt;
  return r.Flag() != bandera::NoExiste;
}

FinLectura OperacionesModulo::Releer(uint32_t id, std::string_view enviados, std::string& leidos) {
  const auto esperados = TemplatesOrdenados(enviados);
  const auto igual = [&esperados](std::string_view t) { return TemplatesOrdenados(t) == esperados; };
  // What the line still brings of the answers is no part of the read.
  if (RespuestaModulo quieta = ComoRespuesta(Acallar()); !quieta) {
    Anotar(std::move(quieta));
    return FinLectura::SinRespuesta;
  }
  LecturaTemplates l = LeerTemplatesComprobados(id, igual, nullptr, kFallasComprobacion);
  leidos = std::move(l.templates);
  return l.fin;
}

ResultadoSubida OperacionesModulo::EnrolarIde(uint32_t id, std::string_view templates, const bool* parar,
                                              const std::function<void()>& porTemplate) {
  ResultadoSubida r;
  // Late answers the line still owes to what went before (the delete) are
  // waited out first: they say nothing of the uploads.
  if (e_.estado.tardias.linea) {
    std::string descartes;
    RespuestaModulo quieta = ComoRespuesta(DescartarRespuestasTardias(e_, c_.indice, 0, descartes, cancelar_));
    if (!quieta) {
      Anotar(std::move(quieta));
      r.fin = FinSubida::SinRespuesta;
      return r;
    }
  }
  const MarcaLinea marca = Marca();
  bool subio = false;  // an upload went
  bool duda = false;   // an upload went again, was refused, or its answer did not come
  for (std::size_t p = 0; p + kLargoRegistroTemplate <= templates.size(); p += kLargoRegistroTemplate) {
    // Only a record refused, or found not stored after its upload went
    // unanswered, is worth sending again: a full module stays full, and a
    // silent one has had its wait.
    SubidaDeRegistro s;
    s.fin = FinSubida::Rechazada;
    const auto otraVez = [&s] {
      return s.fin == FinSubida::Rechazada || (s.fin == FinSubida::SinRespuesta && !s.dudosa);
    };
    for (int intento = 0; intento < kReintentosTemplate && otraVez(); ++intento) {
      if (parar && *parar) {
        r.fin = FinSubida::Parada;
        return r;
      }
      duda = duda || intento > 0;
      subio = true;
      s = SubirTemplate(id, templates.substr(p, kLargoRegistroTemplate), templates.substr(0, p));
      duda = duda || s.comprobada;
    }
    if (s.fin != FinSubida::Completa) {
      // An upload the module never answered nor stored, every try: a
      // module that does not answer.
      if (s.fin == FinSubida::SinRespuesta && !s.dudosa) Anotar(std::move(s.sinRespuesta));
      r.fin = s.fin;
      r.dudosa = s.dudosa;
      break;
    }
    ++r.guardados;
    if (porTemplate) porTemplate();
  }
  const bool contestadas =
      r.fin == FinSubida::Completa || r.fin == FinSubida::Rechazada || r.fin == FinSubida::Lleno;
  if (!subio || !contestadas) return r;
  duda = duda || r.fin != FinSubida::Completa;
  if (!duda && !Movio(marca)) {
    // Every answer came clean. The answer to one more request comes after
    // theirs: when it finds nothing past the records stored, and nothing
    // came before it, each answer was its own upload's.
    const auto mas = HayTemplateTras(id, r.guardados);
    if (mas == std::optional<bool>(false) && !Movio(marca)) return r;
  }
  const std::string enviados(templates.substr(0, static_cast<std::size_t>(r.guardados) * kLargoRegistroTemplate));
  std::string leidos;
  const FinLectura leida = Releer(id, enviados, leidos);
  const bool coincide = leida == FinLectura::Leida && TemplatesOrdenados(leidos) == TemplatesOrdenados(enviados);
  if (r.fin != FinSubida::Completa) {
    // Full, or refused: what was stored is kept only when the module holds
    // it as it was said to.
    r.dudosa = r.dudosa || !coincide;
  } else if (leida == FinLectura::Incierta) {
    r.fin = FinSubida::Incierta;
    r.dudosa = true;
  } else if (leida != FinLectura::Leida) {
    r.fin = FinSubida::SinRespuesta;
    r.dudosa = true;
  } else if (!coincide) {
    r.fin = FinSubida::Discordante;
    r.dudosa = true;
    // A refusal for want of room whose answer the line put in another's
    // place: the module holds less than it was said to, and has no room.
    if (CantidadDeRegistros(leidos) < r.guardados && LeerParametro(kParametroLibre) == std::optional<uint32_t>(0))
      r.fin = FinSubida::Lleno;
  }
  return r;
}

std::optional<uint32_t> OperacionesModulo::IdTemporalLibre() {
  for (uint32_t id = kPrimerIdTemporal; id < kPrimerIdTemporal + 16; ++id) {
    const RespuestaModulo r =
        Pedir(comando::BajarTemplate, id, 1000, bandera::PedirTemplate, Esperado::Respuesta());
    if (!r) return std::nullopt;
    if (r.Flag() == bandera::NoExiste) return id;
    // It holds one: take its block, acknowledge it and try the next id.
    Esperar(Esperado::Bloque(kLargoPaqueteTemplate));
    Pedir(comando::BajarTemplate, id, 0, bandera::AcusarTemplate, Esperado::Nada());
  }
  return std::nullopt;
}

}  // namespace vw::huella
