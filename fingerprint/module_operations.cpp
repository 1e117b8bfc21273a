#include "fingerprint/module_operations.h"

#include <algorithm>
#include <unordered_map>

#include "fingerprint/commands.h"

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
  for (uint32_t pagina = 0;; ++pagina) {
    const RespuestaModulo r = Pedir(comando::ListarUsuarios, pagina, kIdsPorPagina, 0, Esperado::Respuesta());
    if (!r) return ListaModulo{};
    const uint32_t c = r.paquete->param;
    if (c > kIdsPorPagina) return ListaModulo{};
    if (c > 0) {
      const RespuestaModulo ids = Esperar(Esperado::Bloque(4 * c));
      if (!ids) return ListaModulo{};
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
  for (int n = 0; n < kRespuestasEscaneo; ++n) {
    const RespuestaModulo r = escuchando ? Esperar(Esperado::Respuesta())
                                         : Pedir(comando, id, 0, bandera::Escanear, Esperado::Respuesta());
    res.enlace = r.resultado;
    if (!r) {
      res.fin = FinEscaneo::SinRespuesta;
      if (aviso) aviso(AvisoEscaneo::Oculto);
      return res;
    }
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

std::optional<std::string> OperacionesModulo::BajarTemplate(uint32_t id, const bool* parar,
                                                            const std::function<void()>& porTemplate,
                                                            int fallasMaximas) {
  std::string templates;
  uint32_t k = 0;
  int fallas = 0;
  while (true) {
    if (parar && *parar) return std::nullopt;
    if (fallas >= fallasMaximas) return std::nullopt;
    const RespuestaModulo r =
        Pedir(comando::BajarTemplate, id, 1000 + 65536 * k, bandera::PedirTemplate, Esperado::Respuesta());
    if (!r) {
      ++fallas;
      continue;
    }
    if (r.Flag() == bandera::NoExiste) return templates;
    const RespuestaModulo datos = Esperar(Esperado::Bloque(kLargoPaqueteTemplate));
    // The module is told the template came, whatever came.
    Pedir(comando::BajarTemplate, id, 0, bandera::AcusarTemplate, Esperado::Nada());
    if (!datos || datos.bloque.size() != kLargoPaqueteTemplate) {
      ++fallas;
      continue;
    }
    fallas = 0;
    templates += datos.bloque.substr(15, kLargoTemplate);
    templates += '\n';
    ++k;
    if (porTemplate) porTemplate();
  }
}

std::string OperacionesModulo::BajarTemplateOld(uint32_t id) {
  std::string templates;
  RespuestaModulo r = Pedir(comando::LeerTemplatesAnterior, id, 0, 0, Esperado::Respuesta());
  for (int n = 0; r && n < 2 * 10 + 1; ++n) {
    if (r.Flag() == bandera::NoExiste) break;
    const uint32_t s = r.paquete->size;
    if (s == 0 || s > 4096) break;
    const RespuestaModulo datos = Esperar(Esperado::Bloque(s + 1));
    if (!datos) break;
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
  if (r.resultado.Cancelado()) {
    // Nothing more is asked of the module once the operator cancelled.
    Anotar(std::move(r));
    s.dudosa = true;
    return s;
  }
  // Unanswered, or answered unreadably: the module may or may not have
  // stored it. What it holds of the id says which; a module that went
  // silent is not waited for as long as a download of its own would be.
  const auto tiene = BajarTemplate(id, nullptr, {}, kFallasComprobacion);
  if (!tiene) {
    s.dudosa = true;
    return s;
  }
  const auto enModulo = TemplatesOrdenados(*tiene);
  if (enModulo == TemplatesOrdenados(std::string(previos) + std::string(registro))) {
    s.fin = FinSubida::Completa;
  } else if (enModulo == TemplatesOrdenados(previos)) {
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

ResultadoSubida OperacionesModulo::EnrolarIde(uint32_t id, std::string_view templates, const bool* parar,
                                              const std::function<void()>& porTemplate) {
  ResultadoSubida r;
  bool subio = false;  // an upload went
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
      subio = true;
      s = SubirTemplate(id, templates.substr(p, kLargoRegistroTemplate), templates.substr(0, p));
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
  // The module's answers decided what it stored. An answer to an upload
  // names no upload: one the module (or the line) sent twice is taken for
  // the next upload's, whose own answer then goes unseen or is taken for
  // the one after. What the module holds of the person says whether the
  // answers were each its upload's.
  const bool contestadas =
      r.fin == FinSubida::Completa || r.fin == FinSubida::Rechazada || r.fin == FinSubida::Lleno;
  if (!subio || !contestadas) return r;
  const auto tiene = BajarTemplate(id, nullptr, {}, kFallasComprobacion);
  if (!tiene) {
    r.fin = FinSubida::SinRespuesta;
    r.dudosa = true;
  } else if (TemplatesOrdenados(*tiene) !=
             TemplatesOrdenados(templates.substr(0, static_cast<std::size_t>(r.guardados) * kLargoRegistroTemplate))) {
    r.fin = FinSubida::Discordante;
    r.dudosa = true;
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
