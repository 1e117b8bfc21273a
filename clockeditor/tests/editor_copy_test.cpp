// The clocks editor's copy with the saved table laid under it: what the
// operator changed stays, what the operator left alone follows the saved
// table, field by field and record by record.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "clockeditor/editor_copy.h"
#include "config/tests/clocks_file_fixture.h"

namespace vw {
namespace {

constexpr const char* kFormato = "3 0\\ttttt dd/mm/yy hh:mm rrrrr cc";

ConfiguracionReloj Reloj(const std::string& serie, const std::string& ubicacion) {
  ConfiguracionReloj r = PartirLineaConfiguracion(prueba::LineaReloj(serie, ubicacion)).registro;
  return r;
}

// Clocks A, B and C saved, and the editor's copy taken of them.
struct Copia {
  std::unique_ptr<EstadoConfiguracion> e = std::make_unique<EstadoConfiguracion>();
  CopiaRelojes copia;
  Copia() {
    e->ConfiguracionArchivo[1] = Reloj("00001", "A");
    e->ConfiguracionArchivo[2] = Reloj("00002", "B");
    e->ConfiguracionArchivo[3] = Reloj("00003", "C");
    e->CantConfig = 3;
    copia.Tomar(*e);
  }
  ConfiguracionReloj& Guardado(int i) { return e->ConfiguracionArchivo[i]; }
  std::vector<std::string> Series() const {
    std::vector<std::string> s;
    for (int i = 1; i <= copia.Cantidad(); ++i) s.push_back(copia[i][campo::NumeroSerie]);
    return s;
  }
  std::vector<NotaFusion> Fusionar() { return copia.Fusionar(*e); }
};

}  // namespace

void PrintTo(const NotaFusion& n, std::ostream* os) {
  *os << static_cast<int>(n.tipo) << " " << n.serie << " (" << n.ubicacion << ") " << n.campo << "." << n.parte
      << " [" << n.suyo << "] [" << n.guardado << "]";
}

namespace {

// Clock B's field both changed apart.
NotaFusion Conflicto(int campo, int parte, std::string suyo, std::string guardado, std::string ubicacion = "B") {
  NotaFusion n;
  n.tipo = NotaFusion::Tipo::Conflicto;
  n.serie = "00002";
  n.ubicacion = std::move(ubicacion);
  n.campo = campo;
  n.parte = parte;
  n.suyo = std::move(suyo);
  n.guardado = std::move(guardado);
  return n;
}

TEST(CopiaRelojes, each_field_follows_the_saved_table_unless_the_operator_changed_it) {
  const std::string f12 = kFormato;
  struct Caso {
    const char* nombre;
    int campo;
    std::string suyo;      // what the operator made of clock B's field ("": left alone)
    std::string guardado;  // what the saved table holds now ("": as it was)
    std::string queda;
    std::vector<NotaFusion> notas;
  } casos[] = {
      {"left alone, saved changed", campo::NumeroSerie, "", "00862", "00862", {}},
      {"changed, saved as it was", campo::NumeroSerie, "00862", "", "00862", {}},
      {"both, to one value", campo::Puerto, "IP", "IP", "IP", {}},
      {"both, apart", campo::Ubicacion, "Deposito", "Galpon", "Deposito",
       {Conflicto(campo::Ubicacion, 0, "Deposito", "Galpon", "Deposito")}},
      {"the type letter learnt under the layout typed", campo::FormatoRegistro,
       "3 0\\dd/mm/yy hh:mm ttttt rrrrr cc", "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc", "3 1\\dd/mm/yy hh:mm ttttt rrrrr cc", {}},
      {"the type letter learnt under the options ticked", campo::FormatoRegistro, "131 0\\" + f12.substr(4),
       "3 1\\" + f12.substr(4), "131 1\\" + f12.substr(4), {}},
      {"options changed both ways", campo::FormatoRegistro, "131 0\\" + f12.substr(4), "7 0\\" + f12.substr(4),
       "131 0\\" + f12.substr(4), {Conflicto(campo::FormatoRegistro, 1, "131 ", "7 ")}},
      {"a field 12 without its parts is one value", campo::FormatoRegistro, "sin partes", "3 1\\" + f12.substr(4),
       "sin partes", {Conflicto(campo::FormatoRegistro, 0, "sin partes", "3 1\\" + f12.substr(4))}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Copia k;
    if (!c.suyo.empty()) k.copia[2][c.campo] = c.suyo;
    if (!c.guardado.empty()) k.Guardado(2)[c.campo] = c.guardado;
    k.Guardado(1)[campo::Tmef] = "9";  // another clock's field, left alone
    EXPECT_EQ(k.Fusionar(), c.notas);
    EXPECT_EQ(k.copia[2][c.campo], c.queda);
    EXPECT_EQ(k.copia[1][campo::Tmef], "9");
    EXPECT_EQ(k.copia.Cambiado(2), c.queda != k.Guardado(2)[c.campo]);
    EXPECT_FALSE(k.copia.GuardadaCambio(*k.e));
    EXPECT_TRUE(k.Fusionar().empty()) << "said once";
  }
}

// A quick action lends the record it talks to to the saved table, and
// gives it back when it ends: the saved table then holds the clock as
// before, with what the action learnt of it meanwhile (its type letter),
// and the copy keeps the edit as a change to apply, over every reading of
// the file after it. What the file itself changed (another program's
// field) is laid under it as any change of the saved table is.
TEST(CopiaRelojes, a_value_lent_to_a_quick_action_is_given_back_and_stays_the_operators) {
  Copia k;
  k.e->TablaEnArchivo = k.e->ConfiguracionArchivo;  // as read, identities and all
  const TablaRelojes archivo = k.e->TablaEnArchivo;
  k.copia[2][campo::ArchivoExcepcionesCfg] = "L8.HAB";
  k.copia[2][campo::FormatoRegistro] = "131 0\\dd/mm/yy hh:mm ttttt rrrrr cc";
  ASSERT_EQ(k.copia.Prestar(*k.e, 2), 2);
  EXPECT_EQ(k.Guardado(2)[campo::ArchivoExcepcionesCfg], "L8.HAB") << "the action reaches the clock as shown";
  EXPECT_EQ(k.Guardado(2).id, archivo[2].id);
  EXPECT_FALSE(k.copia.GuardadaCambio(*k.e)) << "what was lent is nothing new";
  // The action's connection learns the clock's type, and the editor looks.
  k.Guardado(2)[campo::FormatoRegistro] = "131 1\\dd/mm/yy hh:mm ttttt rrrrr cc";
  EXPECT_TRUE(k.Fusionar().empty());
  EXPECT_FALSE(k.copia.Devolver(*k.e)) << "the file never held what was lent";
  EXPECT_EQ(k.Guardado(2)[campo::ArchivoExcepcionesCfg], "");
  EXPECT_EQ(k.Guardado(2)[campo::FormatoRegistro], "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc")
      << "the type learnt stays, under the options and layout saved";
  for (int i : {1, 3}) EXPECT_EQ(k.Guardado(i), archivo[i]) << i;
  EXPECT_TRUE(k.Fusionar().empty());
  EXPECT_EQ(k.copia[2][campo::ArchivoExcepcionesCfg], "L8.HAB");
  EXPECT_EQ(k.copia[2][campo::FormatoRegistro], "131 1\\dd/mm/yy hh:mm ttttt rrrrr cc");
  EXPECT_TRUE(k.copia.Cambiado(2)) << "lent, never written: still to apply or drop";
  EXPECT_FALSE(k.copia.Cambiado(1));

  // The file read again: B's location changed there meanwhile.
  k.Guardado(2)[campo::Ubicacion] = "Galpon";
  k.Guardado(1)[campo::Tmef] = "9";
  k.e->TablaEnArchivo = k.e->ConfiguracionArchivo;
  EXPECT_TRUE(k.Fusionar().empty());
  EXPECT_EQ(k.copia[2][campo::ArchivoExcepcionesCfg], "L8.HAB");
  EXPECT_EQ(k.copia[2][campo::Ubicacion], "Galpon");
  EXPECT_EQ(k.copia[2][campo::FormatoRegistro], "131 1\\dd/mm/yy hh:mm ttttt rrrrr cc");
  EXPECT_EQ(k.copia[1][campo::Tmef], "9");
  EXPECT_TRUE(k.copia.Cambiado(2));
  EXPECT_FALSE(k.copia.Cambiado(1));
}

// A clock added in the editor is lent after the saved clocks and leaves
// them when the action ends; what the action learnt of it reaches the
// copy, where it stays a clock added here, to be written by Aplicar.
TEST(CopiaRelojes, a_clock_added_and_lent_stays_added) {
  Copia k;
  k.e->TablaEnArchivo = k.e->ConfiguracionArchivo;
  ConfiguracionReloj d = Reloj("00004", "D");
  d.id = k.e->NuevoId();
  ASSERT_TRUE(k.copia.Agregar(d));
  ASSERT_EQ(k.copia.Prestar(*k.e, 4), 4);
  EXPECT_EQ(k.e->CantConfig, 4);
  k.Guardado(4)[campo::FormatoRegistro] = "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc";
  EXPECT_TRUE(k.Fusionar().empty());
  EXPECT_EQ(k.copia[4][campo::FormatoRegistro], "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc");
  EXPECT_FALSE(k.copia.Devolver(*k.e));
  EXPECT_EQ(k.e->CantConfig, 3);
  EXPECT_TRUE(k.Guardado(4).Libre());
  EXPECT_TRUE(k.Fusionar().empty());
  EXPECT_EQ(k.Series(), (std::vector<std::string>{"00001", "00002", "00003", "00004"}));
  EXPECT_TRUE(k.copia.Agregado(4));
  EXPECT_EQ(k.copia[4][campo::FormatoRegistro], "3 1\\ttttt dd/mm/yy hh:mm rrrrr cc");
}

// A quick action lends the record it talks to and nothing else: a clock
// deleted in the editor stays in the saved table, so that nothing writing
// the saved table before Aplicar (another window) can write the deletion,
// and stays deleted in the copy over every action and reading of the file
// until the copy is applied or dropped; dropped, the saved table holds
// what it held. When another window wrote what was lent into the file
// while the action ran, the file is to be written again.
TEST(CopiaRelojes, a_quick_action_leaves_a_deletion_in_the_copy_alone) {
  Copia k;
  for (int i = 1; i <= 3; ++i) k.Guardado(i).lineaEnArchivo = i;
  k.e->TablaEnArchivo = k.e->ConfiguracionArchivo;  // as read, identities and all
  const TablaRelojes archivo = k.e->TablaEnArchivo;
  k.copia.Eliminar(1);
  k.copia[1][campo::Ubicacion] = "B editado";
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    SCOPED_TRACE(vuelta);
    ASSERT_EQ(k.copia.Prestar(*k.e, 1), 2) << "B, at its place in the saved table";
    ASSERT_EQ(k.e->CantConfig, 3) << "A is deleted in the copy alone";
    EXPECT_EQ(k.Guardado(1), archivo[1]);
    EXPECT_EQ(k.Guardado(2)[campo::Ubicacion], "B editado");
    EXPECT_EQ(k.Guardado(2).lineaEnArchivo, 2);
    EXPECT_FALSE(k.copia.Devolver(*k.e));
    EXPECT_EQ(k.e->ConfiguracionArchivo, archivo);
    // A session reads the file.
    k.e->ConfiguracionArchivo = archivo;
    EXPECT_TRUE(k.Fusionar().empty());
    EXPECT_EQ(k.Series(), (std::vector<std::string>{"00002", "00003"}));
    EXPECT_EQ(k.copia[1][campo::Ubicacion], "B editado");
    EXPECT_TRUE(k.copia.HayCambios(ConfiguracionReloj{}));
  }
  // Cancelar's No takes the copy anew: nothing of it was left behind.
  k.copia.Tomar(*k.e);
  EXPECT_EQ(k.e->ConfiguracionArchivo, archivo);
  EXPECT_EQ(k.Series(), (std::vector<std::string>{"00001", "00002", "00003"}));
  EXPECT_FALSE(k.copia.HayCambios(ConfiguracionReloj{}));

  for (const bool agregado : {false, true}) {
    SCOPED_TRACE(agregado);
    Copia w;
    w.e->TablaEnArchivo = w.e->ConfiguracionArchivo;
    int indice = 2;
    if (agregado) {
      ConfiguracionReloj d = Reloj("00004", "D");
      d.id = w.e->NuevoId();
      ASSERT_TRUE(w.copia.Agregar(d));
      indice = 4;
    } else {
      w.copia[2][campo::Ubicacion] = "B editado";
    }
    ASSERT_EQ(w.copia.Prestar(*w.e, indice), indice);
    w.e->TablaEnArchivo = w.e->ConfiguracionArchivo;  // another window's write
    EXPECT_TRUE(w.copia.Devolver(*w.e));
    EXPECT_EQ(w.e->CantConfig, 3);
    EXPECT_EQ(w.Guardado(2)[campo::Ubicacion], "B");
  }
}

// A clock added here finds no room in a saved table of 500 clocks (those
// deleted here among them): nothing is lent.
TEST(CopiaRelojes, a_clock_added_finds_no_room_in_a_full_saved_table) {
  Copia k;
  for (int i = 4; i <= kMaxRelojes; ++i) k.Guardado(i) = Reloj("1" + std::to_string(1000 + i).substr(1), "X");
  k.e->CantConfig = kMaxRelojes;
  k.copia.Tomar(*k.e);
  k.copia.Eliminar(1);
  ConfiguracionReloj d = Reloj("00004", "D");
  d.id = k.e->NuevoId();
  ASSERT_TRUE(k.copia.Agregar(d));
  const TablaRelojes antes = k.e->ConfiguracionArchivo;
  EXPECT_EQ(k.copia.Prestar(*k.e, kMaxRelojes), 0);
  EXPECT_EQ(k.e->ConfiguracionArchivo, antes);
  EXPECT_EQ(k.e->CantConfig, kMaxRelojes);
  EXPECT_FALSE(k.copia.Devolver(*k.e));
  EXPECT_EQ(k.e->ConfiguracionArchivo, antes);
}

// Records: one deleted stays deleted, one the copy never had joins it in
// the saved table's order, one gone from the saved table goes too unless
// the operator changed it, and one added stays.
TEST(CopiaRelojes, records_deleted_added_or_gone_meanwhile) {
  struct Caso {
    const char* nombre;
    std::function<void(Copia&)> operador;
    std::function<void(Copia&)> guardada;
    std::vector<std::string> series;
    std::vector<NotaFusion::Tipo> notas;
    bool cambios;  // anything left to apply
  } casos[] = {
      {"a deletion stays, whatever the session wrote into it",
       [](Copia& k) { k.copia.Eliminar(1); },
       [](Copia& k) { k.Guardado(1)[campo::NumeroSerie] = "00011"; },
       {"00002", "00003"}, {}, true},
      {"a deletion of a clock gone meanwhile is nothing left",
       [](Copia& k) { k.copia.Eliminar(1); },
       [](Copia& k) {
         k.Guardado(1) = k.Guardado(2);
         k.Guardado(2) = k.Guardado(3);
         k.Guardado(3).Vaciar();
         k.e->CantConfig = 2;
       },
       {"00002", "00003"}, {}, false},
      {"a clock the copy never had joins it after the one before it",
       [](Copia& k) {
         ConfiguracionReloj nuevo = Reloj("_____", "nuevo");
         nuevo.id = k.e->NuevoId();
         k.copia.Agregar(nuevo);
       },
       [](Copia& k) {
         k.Guardado(4) = k.Guardado(3);
         k.Guardado(3) = Reloj("00009", "X");
         k.e->CantConfig = 4;
         k.e->AsegurarIds();
       },
       {"00001", "00002", "00009", "00003", "_____"}, {}, true},
      {"a clock gone meanwhile, left alone, goes",
       [](Copia&) {},
       [](Copia& k) {
         k.Guardado(2) = k.Guardado(3);
         k.Guardado(3).Vaciar();
         k.e->CantConfig = 2;
       },
       {"00001", "00003"}, {}, false},
      {"a clock gone meanwhile, changed here, stays as a new one and is said",
       [](Copia& k) { k.copia[2][campo::Ubicacion] = "editado"; },
       [](Copia& k) {
         k.Guardado(2) = k.Guardado(3);
         k.Guardado(3).Vaciar();
         k.e->CantConfig = 2;
       },
       {"00001", "00002", "00003"}, {NotaFusion::Tipo::Desaparecido}, true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Copia k;
    c.operador(k);
    c.guardada(k);
    EXPECT_TRUE(k.copia.GuardadaCambio(*k.e));
    const std::vector<NotaFusion> notas = k.Fusionar();
    std::vector<NotaFusion::Tipo> tipos;
    for (const NotaFusion& n : notas) tipos.push_back(n.tipo);
    EXPECT_EQ(tipos, c.notas);
    EXPECT_EQ(k.Series(), c.series);
    EXPECT_EQ(k.copia.HayCambios(ConfiguracionReloj{}), c.cambios);
  }
}

// The kept one is a new clock to the commit; the saved table's clock that
// took its line is another.
TEST(CopiaRelojes, a_clock_kept_when_gone_is_committed_as_a_new_one) {
  Copia k;
  k.copia[2][campo::Ubicacion] = "editado";
  const int id = k.copia[2].id;
  k.Guardado(2)[campo::Ubicacion] = "otro programa";
  k.Guardado(2).id = k.e->NuevoId();  // the file read again: another line, another clock
  ASSERT_EQ(k.Fusionar().size(), 1u);
  ASSERT_EQ(k.copia.Cantidad(), 4);
  EXPECT_TRUE(k.copia.Agregado(k.copia.IndiceDeId(id)));
  ConfirmarConfiguraciones(*k.e, k.copia.Tabla());
  EXPECT_EQ(k.e->CantConfig, 4);
  EXPECT_EQ(k.e->ConfiguracionArchivo[k.e->IndiceDeId(id)][campo::Ubicacion], "editado");
}

// What a connection read of a clock's own search percentage and minutes
// reaches the copy where the operator left the field alone; the saved
// table never holds it.
TEST(CopiaRelojes, values_read_of_a_clock_go_only_where_the_operator_left_them) {
  Copia k;
  k.copia[2][campo::Tmef] = "15";
  k.e->LeidosDelReloj[k.copia[2].id] = {"50", "5"};
  k.e->LeidosDelReloj[k.copia[3].id] = {"0", "0"};  // what the record holds already
  k.e->LeidosDelReloj[999] = {"1", "1"};            // no clock of the copy
  EXPECT_TRUE(k.copia.TomarLeidos(k.e->LeidosDelReloj));
  EXPECT_TRUE(k.e->LeidosDelReloj.empty());
  EXPECT_EQ(k.copia[2][campo::PorcentajeCacheo], "50");
  EXPECT_EQ(k.copia[2][campo::Tmef], "15");
  EXPECT_FALSE(k.copia.Cambiado(3));
  EXPECT_EQ(k.Guardado(2)[campo::PorcentajeCacheo], "0");
  EXPECT_FALSE(k.copia.TomarLeidos(k.e->LeidosDelReloj));
}

}  // namespace
}  // namespace vw
