{"format":"shader/1","name":"Projector/Shadow","queue":2000,"props":{"_ShadowTex":["texture","white"]}}
