#include "clockeditor/editor_copy.h"

#include <algorithm>
#include <utility>

#include "config/configured_clock.h"

namespace vw {

namespace {

// The saved table's records in use, in order.
std::vector<ConfiguracionReloj> EnUso(const EstadoConfiguracion& estado) {
  std::vector<ConfiguracionReloj> v;
  for (int i = 1; i <= estado.CantConfig && i <= kMaxRelojes; ++i) v.push_back(estado.ConfiguracionArchivo[i]);
  return v;
}

bool MismosRegistros(const std::vector<ConfiguracionReloj>& a, const std::vector<ConfiguracionReloj>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!(a[i] == b[i]) || a[i].id != b[i].id) return false;
  return true;
}

// One value laid under the operator's: the operator's when changed from
// the base, the saved one otherwise. `conflicto`: both changed it, apart.
std::string Tres(const std::string& base, const std::string& suyo, const std::string& guardado, bool& conflicto) {
  conflicto = false;
  if (suyo == base) return guardado;
  conflicto = guardado != base && guardado != suyo;
  return suyo;
}

// The merge of one record, value by value. `base` is the value the
// operator's edit is a change from, `visto` the value the saved table held
// when the copy last looked, `suyo` the operator's and `guardado` the
// saved table's now. A saved value still as the copy last saw it is
// nothing new, were it what the copy lent a quick action: the operator's
// stays and the base is what it was. Any other is the saved table's change (a reading of
// the file, a session's, another window's), laid under the operator's
// change from the base, and the base from then on.
struct Fusion {
  std::vector<NotaFusion>* notas;  // null: nothing is told

  std::string Valor(std::string& base, const std::string& visto, const std::string& suyo, const std::string& guardado,
                    int campo, int parte) const {
    if (guardado == visto) return suyo;
    bool conflicto = false;
    std::string valor = Tres(base, suyo, guardado, conflicto);
    if (conflicto && notas != nullptr) {
      NotaFusion n;
      n.tipo = NotaFusion::Tipo::Conflicto;
      n.campo = campo;
      n.parte = parte;
      n.suyo = suyo;
      n.guardado = guardado;
      notas->push_back(std::move(n));
    }
    base = guardado;
    return valor;
  }

  // Fields 1 to 12 (field 12 in the parts PartirFormato gives, when each
  // of the four has them) and what the line held after them.
  ConfiguracionReloj Registro(ConfiguracionReloj& base, const ConfiguracionReloj& visto,
                              const ConfiguracionReloj& suyo, const ConfiguracionReloj& guardado) const {
    ConfiguracionReloj r = suyo;
    for (int n = 1; n < campo::FormatoRegistro; ++n) r[n] = Valor(base[n], visto[n], suyo[n], guardado[n], n, 0);
    const int f12 = campo::FormatoRegistro;
    PartesFormato b = PartirFormato(base[f12]);
    const PartesFormato v = PartirFormato(visto[f12]), s = PartirFormato(suyo[f12]), g = PartirFormato(guardado[f12]);
    if (b.partido && v.partido && s.partido && g.partido) {
      const std::string opciones = Valor(b.opciones, v.opciones, s.opciones, g.opciones, f12, 1);
      const std::string tipo = Valor(b.tipo, v.tipo, s.tipo, g.tipo, f12, 2);
      const std::string plantilla = Valor(b.plantilla, v.plantilla, s.plantilla, g.plantilla, f12, 3);
      r[f12] = opciones + tipo + "\\" + plantilla;
      base[f12] = b.opciones + b.tipo + "\\" + b.plantilla;
    } else {
      r[f12] = Valor(base[f12], visto[f12], suyo[f12], guardado[f12], f12, 0);
    }
    // What the line held after its twelfth field is no box's.
    r.sobrante = Fusion{nullptr}.Valor(base.sobrante, visto.sobrante, suyo.sobrante, guardado.sobrante, 0, 0);
    r.lineaEnArchivo = base.lineaEnArchivo = guardado.lineaEnArchivo;
    r.id = suyo.id;
    return r;
  }
};

ConfiguracionReloj FusionarRegistro(ConfiguracionReloj& base, const ConfiguracionReloj& visto,
                                    const ConfiguracionReloj& suyo, const ConfiguracionReloj& guardado,
                                    std::vector<NotaFusion>& notas) {
  const size_t desde = notas.size();
  ConfiguracionReloj r = Fusion{&notas}.Registro(base, visto, suyo, guardado);
  for (size_t i = desde; i < notas.size(); ++i) {
    notas[i].serie = r[campo::NumeroSerie];
    notas[i].ubicacion = r[campo::Ubicacion];
  }
  return r;
}

// The place (1 on) of the record of identity `id` in `tabla`; 0: none.
int LugarDeId(const TablaRelojes& tabla, int id) {
  if (id == 0) return 0;
  for (int i = 1; i <= kMaxRelojes; ++i)
    if (tabla[i].id == id && !tabla[i].Libre()) return i;
  return 0;
}

// The records of `registros` per identity.
std::map<int, const ConfiguracionReloj*> PorId(const std::vector<ConfiguracionReloj>& registros) {
  std::map<int, const ConfiguracionReloj*> m;
  for (const ConfiguracionReloj& r : registros)
    if (r.id != 0) m[r.id] = &r;
  return m;
}

NotaFusion NotaDe(NotaFusion::Tipo tipo, const ConfiguracionReloj& r) {
  NotaFusion n;
  n.tipo = tipo;
  n.serie = r[campo::NumeroSerie];
  n.ubicacion = r[campo::Ubicacion];
  return n;
}

}  // namespace

PartesFormato PartirFormato(const std::string& formato) {
  PartesFormato p;
  const size_t barra = formato.find('\\');
  if (barra == std::string::npos || barra == 0) return p;
  p.partido = true;
  p.opciones = formato.substr(0, barra - 1);
  p.tipo = formato.substr(barra - 1, 1);
  p.plantilla = formato.substr(barra + 1);
  return p;
}

void CopiaRelojes::Tomar(EstadoConfiguracion& estado) {
  estado.AsegurarIds();
  tabla_.Vaciar();
  cantidad_ = 0;
  base_.clear();
  eliminados_.clear();
  for (const ConfiguracionReloj& r : EnUso(estado)) {
    if (r.Libre()) continue;
    tabla_[++cantidad_] = r;
    base_[r.id] = r;
  }
  Ver(estado);
}

int CopiaRelojes::Prestar(EstadoConfiguracion& estado, int indice) {
  if (indice < 1 || indice > cantidad_ || tabla_[indice].Libre()) return 0;
  const ConfiguracionReloj& r = tabla_[indice];
  Prestamo prestamo;
  prestamo.id = r.id;
  int lugar = estado.IndiceDeId(r.id);
  if (lugar == 0) {
    if (estado.CantConfig >= kMaxRelojes) return 0;
    lugar = ++estado.CantConfig;
    prestamo.agregado = true;
  } else {
    prestamo.antes = estado.ConfiguracionArchivo[lugar];
  }
  const int linea = prestamo.antes.lineaEnArchivo;
  estado.ConfiguracionArchivo[lugar] = r;
  estado.ConfiguracionArchivo[lugar].lineaEnArchivo = linea;
  prestamo.puesto = estado.ConfiguracionArchivo[lugar];
  prestados_.push_back(std::move(prestamo));
  // What was lent is no change of the saved table to lay under the copy.
  Ver(estado);
  return lugar;
}

namespace {

// The lent record reaches the clock its saved record reaches: the same
// serial (every frame's address), the same line, and behind a module or
// not alike. Otherwise what the connection learnt is another clock's.
bool MismoRelojQueElGuardado(const ConfiguracionReloj& guardado, const ConfiguracionReloj& prestado) {
  for (const int n : {campo::NumeroSerie, campo::Puerto, campo::Velocidad, campo::Telefono})
    if (guardado[n] != prestado[n]) return false;
  return LeerReloj(guardado).detrasDeModulo == LeerReloj(prestado).detrasDeModulo;
}

// What the identification writes into the record it connects to (the
// serial the clock reports, its type letter) set back to `guardado`'s.
void SinLoAprendido(ConfiguracionReloj& r, const ConfiguracionReloj& guardado) {
  r[campo::NumeroSerie] = guardado[campo::NumeroSerie];
  const int f12 = campo::FormatoRegistro;
  const PartesFormato g = PartirFormato(guardado[f12]), actual = PartirFormato(r[f12]);
  if (g.partido && actual.partido) r[f12] = actual.opciones + g.tipo + "\\" + actual.plantilla;
}

// A value the give-back set back (from `antes` to `despues`) that the file
// holds otherwise: the file holds what was lent, or what was learnt of
// another clock, written by another window meanwhile.
bool Devuelto(const std::string& antes, const std::string& despues, const std::string& archivo) {
  return antes != despues && archivo != despues;
}

}  // namespace

bool CopiaRelojes::ArchivoConPrestado(const EstadoConfiguracion& estado, int id, const ConfiguracionReloj& antes,
                                      const ConfiguracionReloj& despues) {
  const int enArchivo = LugarDeId(estado.TablaEnArchivo, id);
  if (enArchivo == 0) return false;
  const ConfiguracionReloj& archivo = estado.TablaEnArchivo[enArchivo];
  for (int n = 1; n < campo::FormatoRegistro; ++n)
    if (Devuelto(antes[n], despues[n], archivo[n])) return true;
  // Field 12 in its parts: the type letter the file took from the
  // connection is no lent layout or options.
  const int f12 = campo::FormatoRegistro;
  const PartesFormato a = PartirFormato(antes[f12]), d = PartirFormato(despues[f12]),
                      f = PartirFormato(archivo[f12]);
  if (!a.partido || !d.partido || !f.partido) return Devuelto(antes[f12], despues[f12], archivo[f12]);
  return Devuelto(a.opciones, d.opciones, f.opciones) || Devuelto(a.tipo, d.tipo, f.tipo) ||
         Devuelto(a.plantilla, d.plantilla, f.plantilla);
}

bool CopiaRelojes::Devolver(EstadoConfiguracion& estado) {
  bool regrabar = false;
  for (Prestamo& p : prestados_) {
    const int lugar = estado.IndiceDeId(p.id);
    if (p.agregado) {
      // Added here: it leaves the saved table, after whose clocks it went;
      // a file holding it holds a clock never applied.
      if (lugar != 0) {
        for (int i = lugar; i < estado.CantConfig; ++i)
          estado.ConfiguracionArchivo[i] = std::move(estado.ConfiguracionArchivo[i + 1]);
        estado.ConfiguracionArchivo[estado.CantConfig].Vaciar();
        --estado.CantConfig;
      }
      if (LugarDeId(estado.TablaEnArchivo, p.id) != 0) regrabar = true;
      continue;
    }
    if (lugar == 0) continue;
    // Each value still as lent is the one before it again; one changed
    // since (what the action learnt of the clock, what another window
    // wrote) stays. What the connection learnt is the saved clock's only
    // when the action reached that clock.
    ConfiguracionReloj& r = estado.ConfiguracionArchivo[lugar];
    const ConfiguracionReloj prestado = r;
    ConfiguracionReloj antes = p.antes;
    r = Fusion{nullptr}.Registro(antes, p.puesto, p.antes, prestado);
    if (!MismoRelojQueElGuardado(p.antes, p.puesto)) SinLoAprendido(r, p.antes);
    r.id = p.id;
    if (ArchivoConPrestado(estado, p.id, prestado, r)) regrabar = true;
  }
  prestados_.clear();
  return regrabar;
}

void CopiaRelojes::Aplicada(EstadoConfiguracion& estado) {
  // What a quick action lent was written with the rest: it is applied,
  // nothing to give back when the action ends.
  prestados_.clear();
  Tomar(estado);
}

void CopiaRelojes::QuitarLibres() {
  int destino = 0;
  for (int i = 1; i <= cantidad_; ++i) {
    if (tabla_[i].Libre()) {
      if (base_.count(tabla_[i].id) > 0) eliminados_.insert(tabla_[i].id);
      continue;
    }
    ++destino;
    if (destino != i) tabla_[destino] = std::move(tabla_[i]);
  }
  for (int i = destino + 1; i <= cantidad_; ++i) tabla_[i].Vaciar();
  cantidad_ = destino;
}

void CopiaRelojes::Ver(const EstadoConfiguracion& estado) { vista_ = EnUso(estado); }

int CopiaRelojes::IndiceDeId(int id) const {
  if (id == 0) return 0;
  for (int i = 1; i <= cantidad_; ++i)
    if (tabla_[i].id == id) return i;
  return 0;
}

bool CopiaRelojes::Agregar(const ConfiguracionReloj& registro) {
  if (cantidad_ >= kMaxRelojes) return false;
  tabla_[++cantidad_] = registro;
  return true;
}

void CopiaRelojes::Eliminar(int indice) {
  if (indice < 1 || indice > cantidad_) return;
  const int id = tabla_[indice].id;
  if (base_.count(id) > 0) eliminados_.insert(id);
  for (int i = indice; i < cantidad_; ++i) tabla_[i] = std::move(tabla_[i + 1]);
  tabla_[cantidad_].Vaciar();
  --cantidad_;
}

bool CopiaRelojes::Agregado(int indice) const {
  return indice >= 1 && indice <= cantidad_ && base_.count(tabla_[indice].id) == 0;
}

bool CopiaRelojes::Cambiado(int indice) const {
  if (indice < 1 || indice > cantidad_) return false;
  const auto b = base_.find(tabla_[indice].id);
  return b == base_.end() || !(b->second == tabla_[indice]);
}

bool CopiaRelojes::HayCambios(const ConfiguracionReloj& agregadoSinTocar) const {
  if (!eliminados_.empty()) return true;
  for (int i = 1; i <= cantidad_; ++i) {
    if (!Cambiado(i)) continue;
    if (Agregado(i) && tabla_[i] == agregadoSinTocar) continue;
    return true;
  }
  return false;
}

bool CopiaRelojes::GuardadaCambio(const EstadoConfiguracion& estado) const {
  return !MismosRegistros(vista_, EnUso(estado));
}

std::vector<NotaFusion> CopiaRelojes::Fusionar(const EstadoConfiguracion& estado) {
  std::vector<NotaFusion> notas;
  const std::vector<ConfiguracionReloj> guardados = EnUso(estado);
  std::map<int, size_t> lugar;  // identity -> place in `guardados`
  for (size_t k = 0; k < guardados.size(); ++k)
    if (guardados[k].id != 0) lugar[guardados[k].id] = k;
  const std::map<int, const ConfiguracionReloj*> vistos = PorId(vista_);

  std::vector<ConfiguracionReloj> filas;
  for (int i = 1; i <= cantidad_; ++i) {
    ConfiguracionReloj r = tabla_[i];
    const auto b = base_.find(r.id);
    const auto g = lugar.find(r.id);
    const auto v = vistos.find(r.id);
    if (b == base_.end()) {
      // Added here: only the operator's. Lent to a quick action, what the
      // saved table changed in it since (a connection learnt its type) is
      // laid under the operator's edits; a reading of the file, which has
      // no such clock, leaves it what it is.
      if (g != lugar.end() && v != vistos.end()) {
        ConfiguracionReloj base = *v->second;
        r = FusionarRegistro(base, *v->second, r, guardados[g->second], notas);
      }
      filas.push_back(std::move(r));
      continue;
    }
    if (g == lugar.end()) {
      const bool cambiado = !(r == b->second);
      base_.erase(b);
      if (!cambiado) continue;
      notas.push_back(NotaDe(NotaFusion::Tipo::Desaparecido, r));
      r.lineaEnArchivo = 0;
      filas.push_back(std::move(r));
      continue;
    }
    const ConfiguracionReloj visto = v == vistos.end() ? b->second : *v->second;
    filas.push_back(FusionarRegistro(b->second, visto, r, guardados[g->second], notas));
  }
  // A deletion stays while the saved table or the file holds the clock;
  // the deletion of a clock neither holds any more is nothing more.
  for (auto it = eliminados_.begin(); it != eliminados_.end();) {
    if (const auto g = lugar.find(*it); g != lugar.end()) {
      base_[*it] = guardados[g->second];
      ++it;
    } else if (LugarDeId(estado.TablaEnArchivo, *it) != 0) {
      ++it;
    } else {
      base_.erase(*it);
      it = eliminados_.erase(it);
    }
  }
  // The saved clocks the copy never had, each after the copy's record of
  // the saved clock before it (at the front when none is there).
  const auto enLaCopia = [&filas](int id) {
    return std::any_of(filas.begin(), filas.end(), [id](const ConfiguracionReloj& f) { return f.id == id; });
  };
  for (size_t k = 0; k < guardados.size(); ++k) {
    const ConfiguracionReloj& nuevo = guardados[k];
    if (nuevo.Libre() || base_.count(nuevo.id) > 0 || enLaCopia(nuevo.id)) continue;
    if (filas.size() >= static_cast<size_t>(kMaxRelojes)) {
      notas.push_back(NotaDe(NotaFusion::Tipo::SinLugar, nuevo));
      continue;
    }
    size_t destino = 0;
    for (size_t j = k; j-- > 0 && destino == 0;) {
      for (size_t f = 0; f < filas.size(); ++f) {
        if (filas[f].id == guardados[j].id) {
          destino = f + 1;
          break;
        }
      }
    }
    filas.insert(filas.begin() + static_cast<std::ptrdiff_t>(destino), nuevo);
    base_[nuevo.id] = nuevo;
  }

  tabla_.Vaciar();
  cantidad_ = static_cast<int>(filas.size());
  for (int i = 1; i <= cantidad_; ++i) tabla_[i] = std::move(filas[static_cast<size_t>(i - 1)]);
  Ver(estado);
  return notas;
}

bool CopiaRelojes::TomarLeidos(std::map<int, EstadoConfiguracion::ValoresDelReloj>& leidos) {
  bool cambio = false;
  for (const auto& [id, valores] : leidos) {
    const int i = IndiceDeId(id);
    const auto b = base_.find(id);
    if (i == 0 || b == base_.end()) continue;
    ConfiguracionReloj& r = tabla_[i];
    for (const auto& [n, valor] : {std::pair{campo::PorcentajeCacheo, &valores.cacheo},
                                   std::pair{campo::Tmef, &valores.tmef}}) {
      if (r[n] != b->second[n] || r[n] == *valor) continue;
      r[n] = *valor;
      cambio = true;
    }
  }
  leidos.clear();
  return cambio;
}

}  // namespace vw
