#include "Battle/Manager/Battle.h"
#include "Model/Base.h"
  #  include "Battle/Component/BattleEvent/Card.h"
